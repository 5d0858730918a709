#pragma once
// The system's font enumeration, on Qt's font database. Every installed face is reported
// once for each character set it supports, with the three fields of the system's font
// description that the font list reads.

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

// Character sets, by the numbers the font descriptions use.
inline constexpr uint8_t ANSI_CHARSET = 0; // the Western set
inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr uint8_t SYMBOL_CHARSET = 2;
inline constexpr uint8_t SHIFTJIS_CHARSET = 128;
inline constexpr uint8_t HANGEUL_CHARSET = 129;
inline constexpr uint8_t GB2312_CHARSET = 134;
inline constexpr uint8_t CHINESEBIG5_CHARSET = 136;
inline constexpr uint8_t GREEK_CHARSET = 161;
inline constexpr uint8_t VIETNAMESE_CHARSET = 163;
inline constexpr uint8_t HEBREW_CHARSET = 177;
inline constexpr uint8_t ARABIC_CHARSET = 178;
inline constexpr uint8_t RUSSIAN_CHARSET = 204;
inline constexpr uint8_t THAI_CHARSET = 222;
inline constexpr uint8_t OEM_CHARSET = 255;

// The lowest bit of lfPitchAndFamily.
inline constexpr uint8_t FIXED_PITCH = 1;
inline constexpr uint8_t VARIABLE_PITCH = 2;

inline constexpr size_t LF_FACESIZE = 32;

// One font report.
struct LogFont {
    uint8_t lfCharSet = 0;
    uint8_t lfPitchAndFamily = 0;
    // The face name in UTF-8, ended by a zero byte when shorter than 32 bytes.
    std::array<char, LF_FACESIZE> lfFaceName {};
};

// Puts `name` into lfFaceName: its first 32 bytes, zero-filled behind when shorter. A
// name cut at 32 bytes keeps no part of a character that does not fit whole.
void setFaceName(LogFont& font, std::string_view name);

// The character set that stands for a writing system of the font database; a writing
// system without a character set of its own is reported as OEM_CHARSET.
uint8_t charSetOf(QFontDatabase::WritingSystem system);

// Called once per report; returning 0 ends the enumeration, anything else goes on.
using FontEnumProcType = std::function<int(const LogFont&)>;

// An enumeration: reports fonts to the callback, before it returns.
using FontEnumerator = std::function<void(const FontEnumProcType&)>;

// Reports every installed face of the font database once per writing system it supports,
// faces in the database's order, Latin as ANSI_CHARSET, the pitch from the database. The
// generic names the database adds ("Monospace", "Sans Serif", "Serif") are not faces: they
// stand for whatever face the font configuration picks, and are not reported.
void enumFontFamilies(const FontEnumProcType& callback);

// Whether `family`, a name from the font database, is an installed face rather than a
// name that stands for another face.
bool isInstalledFace(const QString& family);
