#include "pages/shared/EchoFonts.h"

#include "core/Logging.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

// The resource lives in the static core library, so it must be registered by hand.
static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace tovik {

namespace {

const QStringList kFaces = {QStringLiteral("FiraCode-Regular.ttf"),
                            QStringLiteral("FiraCode-Bold.ttf")};

// The Debian package fonts-firacode holds the same faces as the resource.
// FreeType maps a file and reads only the pages it needs; a face from the
// resource is copied whole onto the heap, once by the font database and
// again by each font engine that uses it.
const QString kSystemFolder = QStringLiteral("/usr/share/fonts/truetype/firacode/");

bool addFace(const QString& file) {
    if (QFileInfo::exists(kSystemFolder + file) &&
        QFontDatabase::addApplicationFont(kSystemFolder + file) >= 0)
        return true;
    if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file) >= 0)
        return true;
    qCWarning(lcOverlay).noquote() << "Failed to load font:" << file;
    return false;
}

} // namespace

bool loadEchoFonts() {
    static const bool loaded = [] {
        initFontResources();
        bool all = true;
        for (const QString& face : kFaces)
            all = addFace(face) && all;
        return all;
    }();
    return loaded || QFontDatabase::hasFamily(QStringLiteral("Fira Code"));
}

QFont echoFont() {
    loadEchoFonts();
    QFont font;
    font.setFamilies({QStringLiteral("Fira Code"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans")});
    font.setPixelSize(kEchoFontPx);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace tovik
