/*
 * Loads pictures from the compiled-in resources into one pixel format, counts and compares their
 * pixels for the tests, and keeps the generator's folder, which main stores before the tests run.
 */
#include "ImagesTestSupport.h"

namespace {

QString& GeneratedDirValue() {
    static QString Dir;
    return Dir;
}

} // namespace

QImage LoadPicture(const std::string& Name) {
    const QImage Picture(QString(":/images/%1.png").arg(QString::fromStdString(Name)));
    return Picture.isNull() ? Picture : Picture.convertToFormat(QImage::Format_RGB32);
}

const QString& GeneratedDir() { return GeneratedDirValue(); }
void SetGeneratedDir(const QString& Dir) { GeneratedDirValue() = Dir; }

int CountPixels(const QImage& Picture, const QRect& Area, const std::function<bool(QRgb)>& Test) {
    // Reading a pixel outside the picture is invalid, so the area is cut first; one wholly outside
    // counts 0.
    const QRect Clipped = Area & Picture.rect();
    int Count = 0;
    for (int Y = Clipped.top(); Y <= Clipped.bottom(); ++Y) {
        for (int X = Clipped.left(); X <= Clipped.right(); ++X) {
            Count += Test(Picture.pixel(X, Y)) ? 1 : 0;
        }
    }
    return Count;
}

// Walks row by row over A's size, so B must be at least as large. Alpha is ignored.
std::string FirstDifference(const QImage& A, const QImage& B) {
    for (int Y = 0; Y < A.height(); ++Y) {
        for (int X = 0; X < A.width(); ++X) {
            if ((A.pixel(X, Y) & 0xFFFFFFu) != (B.pixel(X, Y) & 0xFFFFFFu)) {
                return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")";
            }
        }
    }
    return {};
}
