/*
 * Keeps the version details as compile-time constants.
 */
#pragma once

// The program's version record.
inline constexpr const char* kInternalName = "Quorvel";
inline constexpr const char* kFileDescription = "アラームタイマの一種";
inline constexpr const char* kFileVersionText = "0.3";
inline constexpr int kFileVersion[4] = {0, 4, 0, 1};
inline constexpr int kProductVersion[4] = {0, 4, 0, 0};
// Spells out kFileVersion as separate text, so the two must be changed together.
inline constexpr const char* kFileVersionDotted = "0.4.0.1";
