// The language information and the display masks handed to every addition
// of values or category labels: the labels of dates, times, date-times and
// durations are written with these masks.
#pragma once

class IInfoLangue;

struct STInfoMasqueLangueGRF {
    // May be null: the labels are then plain texts.
    IInfoLangue* piInfoLangue = nullptr;
    // Null or empty: the language's default mask (for the date-time mask,
    // "AAAAMMJJHHmmSSCCC").
    const wchar_t* pszMasqueDate = nullptr;
    const wchar_t* pszMasqueHeure = nullptr;
    const wchar_t* pszMasqueDateHeure = nullptr;
    const wchar_t* pszMasqueDuree = nullptr;
};
