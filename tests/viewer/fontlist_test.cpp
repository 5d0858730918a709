/*
 * Drives the fixed-pitch font list with made-up enumerations and with the installed fonts. A test
 * describes fonts as Report rows, reporting() turns them into an enumerator that hands the
 * callback one LogFont per row, and FontEnumProc adds the faces that pass to a QStringList the
 * caller owns. GetFixedFontList takes such an enumerator too and is checked for its sorted result.
 * The tests that pass no made-up enumerator depend on the fonts of the machine.
 */
#include "fontlist.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaults describe a font that passes the filter, so a row that names only a face, such as {
// "Mono" }, is expected in the list.
struct Report {
    std::string face;
    uint8_t charSet = ANSI_CHARSET;
    uint8_t pitch = FIXED_PITCH;
};

LogFont logFontOf(const Report& r)
{
    LogFont font;
    font.lfCharSet = r.charSet;
    font.lfPitchAndFamily = r.pitch;
    setFaceName(font, r.face);
    return font;
}

// An enumeration that reports the given fonts, in order.
FontEnumerator reporting(std::vector<Report> reports)
{
    // The reports are captured by value, so the enumerator stays valid after the argument it was
    // made from is gone. A callback result of 0 ends the run, the same rule the real enumeration
    // is tested for below.
    return [reports](const FontEnumProcType& callback) {
        for (const Report& r : reports)
            if (callback(logFontOf(r)) == 0)
                return;
    };
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* n : list)
        result.append(QString::fromUtf8(n));
    return result;
}

// A face is left out as a twin only when it matches the entry last added, without regard to case.
// So Mono, MONO gives one entry, while Mono, Other, Mono gives three. Reports that fail the filter
// add nothing and so do not come between twins.
TEST(FontEnumProc, KeepsFixedPitchWesternFacesOncePerRun)
{
    struct Row {
        const char* name;
        std::vector<Report> reports;
        QStringList list; // in enumeration order, before the sort
    };
    // Sets bits beside FIXED_PITCH, so the row fails if the whole byte is compared instead of the
    // pitch bit alone.
    constexpr uint8_t kFixedModern = FIXED_PITCH | 0x30;
    const Row rows[] = {
        { "nothing reported", {}, {} },
        { "a face in several character sets is listed once",
            { { "Liberation Mono", ANSI_CHARSET }, { "Liberation Mono", RUSSIAN_CHARSET },
                { "Liberation Mono", GREEK_CHARSET } },
            names({ "Liberation Mono" }) },
        { "character sets reported before the Western one",
            { { "Terminal", OEM_CHARSET }, { "Terminal", RUSSIAN_CHARSET }, { "Terminal", ANSI_CHARSET } },
            names({ "Terminal" }) },
        { "a proportional face is not listed",
            { { "DejaVu Sans", ANSI_CHARSET, VARIABLE_PITCH }, { "Courier", ANSI_CHARSET, FIXED_PITCH } },
            names({ "Courier" }) },
        { "only the pitch bit counts",
            { { "Fixed Modern", ANSI_CHARSET, kFixedModern }, { "Zero", ANSI_CHARSET, 0 } },
            names({ "Fixed Modern" }) },
        { "no Western form", { { "OEM Only", OEM_CHARSET }, { "Symbolic", SYMBOL_CHARSET } }, {} },
        { "the first entry is the first report that passes",
            { { "Zeta Mono", RUSSIAN_CHARSET }, { "Sans", ANSI_CHARSET, VARIABLE_PITCH },
                { "Zeta Mono", ANSI_CHARSET }, { "Alpha Mono" } },
            names({ "Zeta Mono", "Alpha Mono" }) },
        { "the same face twice in a row", { { "Mono" }, { "Mono" } }, names({ "Mono" }) },
        { "a twin differing in case only, in a row", { { "Mono" }, { "MONO" } }, names({ "Mono" }) },
        { "the same face again after another", { { "Mono" }, { "Other" }, { "Mono" } },
            names({ "Mono", "Other", "Mono" }) },
        { "a skipped report between twins does not part them",
            { { "Mono" }, { "Sans", ANSI_CHARSET, VARIABLE_PITCH }, { "Mono" } }, names({ "Mono" }) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The list is new for each row: an entry left from the row before could be taken for a
        // twin of the first report.
        QStringList list;
        // The result of FontEnumProc is passed on, so a 0 from it would end the run and the later
        // reports would be missing from the list.
        reporting(row.reports)([&list](const LogFont& font) { return FontEnumProc(font, list); });
        EXPECT_EQ(list, row.list);
    }
}

// A listed face, its twin, a proportional face and a non-Western report all return 1. A 0 for any
// of them would end the enumeration there and lose the fonts after it.
TEST(FontEnumProc, AlwaysGoesOn)
{
    QStringList list;
    EXPECT_EQ(FontEnumProc(logFontOf({ "Mono" }), list), 1);
    EXPECT_EQ(FontEnumProc(logFontOf({ "Mono" }), list), 1);
    EXPECT_EQ(FontEnumProc(logFontOf({ "Sans", ANSI_CHARSET, VARIABLE_PITCH }), list), 1);
    EXPECT_EQ(FontEnumProc(logFontOf({ "Mono", RUSSIAN_CHARSET }), list), 1);
}

TEST(FontEnumProc, TakesAFaceNameThatFillsAll32Bytes)
{
    LogFont font;
    // The character set keeps its default from LogFont, which has to pass as Western for the face
    // to be listed.
    font.lfPitchAndFamily = FIXED_PITCH;
    const std::string full(32, 'M');
    std::copy(full.begin(), full.end(), font.lfFaceName.begin()); // no zero byte
    QStringList list;
    FontEnumProc(font, list);
    EXPECT_EQ(list, QStringList { QString(32, u'M') });
}

TEST(FontEnumProc, StopsTheNameAtItsZeroByte)
{
    LogFont font;
    font.lfPitchAndFamily = FIXED_PITCH;
    const char bytes[] = "Mono\0Junk after the end";
    // The - 1 leaves out the literal's own closing zero. That copies 23 bytes: four letters, the
    // zero and 18 bytes of junk.
    std::copy(std::begin(bytes), std::end(bytes) - 1, font.lfFaceName.begin());
    QStringList list;
    FontEnumProc(font, list);
    EXPECT_EQ(list, QStringList { QStringLiteral("Mono") });
}

// The limit counts bytes, not characters. Я takes two bytes in UTF-8: after 31 letters it is
// dropped whole and 31 bytes are stored, while before 31 letters it stays and the last letter is
// cut, 2 + 30 = 32.
TEST(SetFaceName, CutsAt32BytesWithoutSplittingACharacter)
{
    struct Row {
        std::string name;
        std::string stored;
    };
    const std::string m31(31, 'M');
    const Row rows[] = {
        { "Mono", "Mono" },
        { std::string(32, 'M'), std::string(32, 'M') },
        { std::string(40, 'M'), std::string(32, 'M') },
        { m31 + "\xd0\xaf", m31 }, // Я would need bytes 32 and 33
        { "\xd0\xaf" + m31, "\xd0\xaf" + std::string(30, 'M') },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogFont font;
        setFaceName(font, row.name);
        // strnlen bounds the read, because a name of 32 bytes leaves no room for a zero.
        const std::string stored(font.lfFaceName.data(), strnlen(font.lfFaceName.data(), LF_FACESIZE));
        EXPECT_EQ(stored, row.stored);
    }
}

// The two Terminal reports are apart in the enumeration, so both are kept and the sort brings them
// together. A sort by character code would put "andale" and "courier prime" after the capitals.
TEST(GetFixedFontList, SortsWithoutRegardToCaseAndKeepsTwins)
{
    const QStringList list = GetFixedFontList(reporting({
        { "Terminal" },
        { "courier prime" },
        { "Liberation Mono", RUSSIAN_CHARSET },
        { "Liberation Mono" },
        { "DejaVu Sans", ANSI_CHARSET, VARIABLE_PITCH },
        { "andale" },
        { "Bitstream Vera Sans Mono" },
        { "Terminal" },
        { "Courier 10 Pitch" },
    }));
    EXPECT_EQ(list,
        names({ "andale", "Bitstream Vera Sans Mono", "Courier 10 Pitch", "courier prime", "Liberation Mono",
            "Terminal", "Terminal" }));
}

TEST(GetFixedFontList, PutsCaseTwinsFromApartNextToEachOther)
{
    const QStringList list
        = GetFixedFontList(reporting({ { "MONO" }, { "Other" }, { "mono" }, { "Alpha" } }));
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0], QStringLiteral("Alpha"));
    // Compared in lower case, because the order of the two twins between themselves is left open.
    EXPECT_EQ(list[1].toLower(), QStringLiteral("mono"));
    EXPECT_EQ(list[2].toLower(), QStringLiteral("mono"));
    EXPECT_EQ(list[3], QStringLiteral("Other"));
}

TEST(GetFixedFontList, IsEmptyWithoutFixedPitchWesternFaces)
{
    EXPECT_TRUE(
        GetFixedFontList(reporting({ { "Sans", ANSI_CHARSET, VARIABLE_PITCH }, { "Mono", RUSSIAN_CHARSET } }))
            .isEmpty());
}

// The installed fonts: Liberation Mono (what "Courier New" resolves to) is fixed pitch and
// Latin, DejaVu Sans is not fixed pitch.
TEST(GetFixedFontList, ListsTheInstalledFixedPitchFaces)
{
    const QStringList list = GetFixedFontList();
    EXPECT_TRUE(list.contains(QStringLiteral("Liberation Mono"))) << list.join(u',').toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("DejaVu Sans")));
    // The face is reported for several writing systems, as the enumeration test below shows, yet
    // it is listed once.
    EXPECT_EQ(list.count(QStringLiteral("Liberation Mono")), 1);
}

// The generic names of the font configuration stand for other faces: they are in the font
// database but not in the list, while every listed face is installed.
TEST(GetFixedFontList, LeavesOutGenericNames)
{
    const QStringList database = QFontDatabase::families();
    // Without this name in the database, its absence from the list would prove nothing.
    ASSERT_TRUE(database.contains(QStringLiteral("Monospace")));
    const QStringList list = GetFixedFontList();
    for (const char* generic : { "Monospace", "Sans Serif", "Serif" }) {
        SCOPED_TRACE(generic);
        EXPECT_FALSE(isInstalledFace(QString::fromLatin1(generic)));
        EXPECT_FALSE(list.contains(QString::fromLatin1(generic)));
    }
    for (const QString& face : list)
        EXPECT_TRUE(isInstalledFace(face)) << face.toStdString();
    EXPECT_TRUE(isInstalledFace(QStringLiteral("DejaVu Sans Mono")));
}

TEST(EnumFontFamilies, ReportsAFaceOncePerWritingSystem)
{
    std::vector<uint8_t> charSets;
    // Stays 0 if the face is never reported, and then the pitch check below fails.
    uint8_t pitch = 0;
    enumFontFamilies([&](const LogFont& font) {
        if (std::string(font.lfFaceName.data()) == "Liberation Mono") {
            charSets.push_back(font.lfCharSet);
            pitch = font.lfPitchAndFamily;
        }
        return 1;
    });
    EXPECT_EQ(std::count(charSets.begin(), charSets.end(), ANSI_CHARSET), 1);
    EXPECT_EQ(std::count(charSets.begin(), charSets.end(), RUSSIAN_CHARSET), 1);
    EXPECT_EQ(pitch & FIXED_PITCH, FIXED_PITCH);
}

// Needs at least one installed font, or the callback is not called at all.
TEST(EnumFontFamilies, StopsWhenTheCallbackSaysSo)
{
    int calls = 0;
    enumFontFamilies([&](const LogFont&) {
        ++calls;
        return 0;
    });
    EXPECT_EQ(calls, 1);
}

} // namespace
