// Image variants by screen density: an application may ship each image in
// several resolutions, told apart by a suffix at the end of the file's base
// name ("bouton@dpi2x.png", "bouton@dpi320.png"). These functions map a scale
// factor to a density class and back and read the class from a file name, so
// that a window can pick the variant for its screen.
#pragma once

// Density class of an image variant.
enum EFacteurDPIImage : int {
    DPI_IMAGE_AUCUN = -1,  // no class recognised in the name
    DPI_IMAGE_1X = 0,
    DPI_IMAGE_1_5X = 1,
    DPI_IMAGE_2X = 2,
    DPI_IMAGE_3X = 3,
    DPI_IMAGE_4X = 4,
};

// Kind of suffix found in a name.
enum ESelectImageDPIModeSuffixe : int {
    DPI_SUFFIXE_NOMBRE = 0,   // a density number, "@dpi320"
    DPI_SUFFIXE_FACTEUR = 1,  // a factor, "@dpi2x"
    DPI_SUFFIXE_AUCUN = 2,    // nothing recognised
};

// 1.5, 2, 3 or 4 for the classes 1 to 4; 1 for anything else.
double DPI_dGetFacteurFromDPI(int eDPI);
// The class of a scale factor: up to 1 gives class 0, up to 1.5 class 1, up
// to 2 class 2, up to 3 class 3, up to 4 class 4; above 4 (and NaN) class 0.
EFacteurDPIImage DPI_eGetDPIFromFacteur(double dFacteur);
// The class of an image file name (slashes or backslashes as separators),
// DPI_IMAGE_AUCUN when its base name (the file part up to its last dot) does
// not end with a density suffix. Optional outputs: the kind of suffix, and
// the index in the base name of its first "@" (-1 when none). The ending is
// compared loosely (case, accents and trailing spaces ignored). A null name
// reads as an empty one.
EFacteurDPIImage DPI_eGetDpiFromName(const wchar_t* pszNom, ESelectImageDPIModeSuffixe* peMode = nullptr,
                                     int* pnPosition = nullptr);
