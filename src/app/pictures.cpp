#include "app/pictures.h"

#include <QString>

// Resources of a static library are not registered by themselves; the macro must stand outside
// any namespace.
void initPictures() {
    Q_INIT_RESOURCE(lumivant);
}

QIcon toolBarIcon(int index) {
    if (index < 0 || index >= toolBarPictureCount)
        return {};
    const QString base = QStringLiteral(":/toolbar/%1").arg(index, 2, 10, QChar('0'));
    QIcon icon;
    icon.addFile(base + ".png", QSize(16, 16));
    icon.addFile(base + "@2x.png", QSize(32, 32));
    return icon;
}

QIcon programIcon() {
    QIcon icon;
    for (int pixels : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/lumivant-%1.png").arg(pixels), QSize(pixels, pixels));
    return icon;
}
