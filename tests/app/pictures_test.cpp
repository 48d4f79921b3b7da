/*
 * Tests check the program's resource pictures: each tool-bar picture number gives an icon with a
 * 16-pixel image and a 32-pixel @2x file, numbers outside the range give a null icon, the program
 * icon loads at six sizes, and the splash picture is a 640 × 428 JPEG. initPictures runs once for
 * the suite before any test asks for a picture.
 */
#include "app/pictures.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <gtest/gtest.h>

class PicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initPictures(); }
};

TEST_F(PicturesTest, EveryToolBarPictureHasBothSizes) {
    for (int index = 0; index < toolBarPictureCount; ++index) {
        SCOPED_TRACE(index);
        const QIcon icon = toolBarIcon(index);
        ASSERT_FALSE(icon.isNull());
        // addFile accepts missing files, so check that the pixels really load.
        EXPECT_EQ(icon.pixmap(16, 16).toImage().size(), QSize(16, 16));
        EXPECT_EQ(QImage(QString(":/toolbar/%1@2x.png").arg(index, 2, 10, QChar('0'))).size(),
                  QSize(32, 32));
    }
}

TEST_F(PicturesTest, NumbersOutsideTheListGiveANullIcon) {
    EXPECT_TRUE(toolBarIcon(-1).isNull());
    // The count itself is one past the last valid number.
    EXPECT_TRUE(toolBarIcon(toolBarPictureCount).isNull());
}

TEST_F(PicturesTest, ProgramIconLoadsAtEverySize) {
    const QIcon icon = programIcon();
    for (int pixels : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(pixels);
        EXPECT_FALSE(QImage(QString(":/icons/lumivant-%1.png").arg(pixels)).isNull());
        EXPECT_EQ(icon.pixmap(pixels, pixels).size(), QSize(pixels, pixels));
    }
}

TEST_F(PicturesTest, SplashPictureIsAJpegOfTheWindowSize) {
    // Without the JPEG plugin reading would fail for lack of a format, not because of the file.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
    QImageReader reader(splashPicturePath);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage splash = reader.read();
    ASSERT_FALSE(splash.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(splash.size(), QSize(640, 428));
}
