// carb-image-gen: draws the simulator's pictures.
//
//   carb-image-gen OUTDIR [--contact-sheet FILE] [--scene FILE]
//
// writes the nine PNGs into OUTDIR, and optionally an enlarged overview of them and a composed
// cylinder scene. The output depends on nothing but this code: no clock, fixed seeds.
#include "ContactSheet.h"
#include "ScenePictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <optional>
#include <string>

namespace {

const char* const Usage = "usage: carb-image-gen OUTDIR [--contact-sheet FILE] [--scene FILE]\n";

struct TOptions {
    QString OutDir;
    QString ContactSheet;
    QString Scene;
};

std::optional<TOptions> ParseOptions(int argc, char** argv) {
    TOptions Options;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        if ((Arg == "--contact-sheet" || Arg == "--scene") && I + 1 < argc) {
            (Arg == "--scene" ? Options.Scene : Options.ContactSheet) =
                QString::fromLocal8Bit(argv[++I]);
        } else if (!Arg.empty() && Arg[0] != '-' && Options.OutDir.isEmpty()) {
            Options.OutDir = QString::fromLocal8Bit(argv[I]);
        } else {
            return std::nullopt;
        }
    }
    if (Options.OutDir.isEmpty()) {
        return std::nullopt;
    }
    return Options;
}

// 24-bit RGB without alpha: what the image list expects.
bool Save(const QImage& Picture, const QString& Path) {
    QImage Opaque = Picture.convertToFormat(QImage::Format_RGB32);
    // A fixed resolution (96 dpi): otherwise it follows the screen, and the bytes with it.
    Opaque.setDotsPerMeterX(3780);
    Opaque.setDotsPerMeterY(3780);
    QImageWriter Writer(Path, "png");
    if (Writer.write(Opaque)) {
        return true;
    }
    std::fprintf(stderr, "carb-image-gen: cannot write %s: %s\n", qPrintable(Path),
                 qPrintable(Writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    const std::optional<TOptions> Options = ParseOptions(argc, argv);
    if (!Options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const QDir Out(Options->OutDir);
    if (!Out.mkpath(".")) {
        std::fprintf(stderr, "carb-image-gen: cannot create %s\n", qPrintable(Options->OutDir));
        return 1;
    }
    bool Done = true;
    for (const TPicturePainter& Picture : ScenePictures()) {
        Done = Save(Picture.Draw(), Out.filePath(QString(Picture.Name) + ".png")) && Done;
    }
    if (!Options->ContactSheet.isEmpty()) {
        // Only the overview's labels need fonts, and so an application; no window is shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        const QGuiApplication App(argc, argv);
        Done = Save(DrawContactSheet(), Options->ContactSheet) && Done;
    }
    if (!Options->Scene.isEmpty()) {
        Done = Save(DrawTestScene(), Options->Scene) && Done;
    }
    return Done ? 0 : 1;
}
