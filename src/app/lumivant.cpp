#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("lumivant");
    QMainWindow window;
    window.setWindowTitle("Lumivant");
    window.resize(500, 72);
    window.show();
    return QApplication::exec();
}
