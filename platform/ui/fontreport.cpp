#include "fontreport.h"

#include <QRawFont>

#include <algorithm>
#include <cstring>

void setFaceName(LogFont& font, std::string_view name)
{
    font.lfFaceName.fill(0);
    size_t length = std::min(name.size(), LF_FACESIZE);
    // Back off to the start of a UTF-8 sequence that the cut would split.
    if (length < name.size())
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(font.lfFaceName.data(), name.data(), length);
}

uint8_t charSetOf(QFontDatabase::WritingSystem system)
{
    switch (system) {
    case QFontDatabase::Latin:
        return ANSI_CHARSET;
    case QFontDatabase::Cyrillic:
        return RUSSIAN_CHARSET;
    case QFontDatabase::Greek:
        return GREEK_CHARSET;
    case QFontDatabase::Hebrew:
        return HEBREW_CHARSET;
    case QFontDatabase::Arabic:
        return ARABIC_CHARSET;
    case QFontDatabase::Vietnamese:
        return VIETNAMESE_CHARSET;
    case QFontDatabase::Thai:
        return THAI_CHARSET;
    case QFontDatabase::Japanese:
        return SHIFTJIS_CHARSET;
    case QFontDatabase::Korean:
        return HANGEUL_CHARSET;
    case QFontDatabase::SimplifiedChinese:
        return GB2312_CHARSET;
    case QFontDatabase::TraditionalChinese:
        return CHINESEBIG5_CHARSET;
    case QFontDatabase::Symbol:
        return SYMBOL_CHARSET;
    default:
        return OEM_CHARSET;
    }
}

// A face loads as itself; a generic name loads as the face it stands for. The database
// may add the foundry to a family's name ("Nimbus Mono PS [urw]").
bool isInstalledFace(const QString& family)
{
    const QString loaded = QRawFont::fromFont(QFont(family)).familyName();
    return !loaded.isEmpty()
        && loaded.compare(family.section(QStringLiteral(" ["), 0, 0), Qt::CaseInsensitive) == 0;
}

void enumFontFamilies(const FontEnumProcType& callback)
{
    for (const QString& family : QFontDatabase::families()) {
        if (!isInstalledFace(family))
            continue;
        LogFont font;
        font.lfPitchAndFamily = QFontDatabase::isFixedPitch(family) ? FIXED_PITCH : VARIABLE_PITCH;
        setFaceName(font, family.toUtf8().toStdString());
        for (QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(family)) {
            font.lfCharSet = charSetOf(system);
            if (callback(font) == 0)
                return;
        }
    }
}
