// The small enumerations the list's interface shares with the list and the
// edit control, apart from their classes: how a list holds its lines and
// when a scroll bar is created.
#pragma once
#include <cstdint>

// How the lines of a list are held: 0 in memory (the default), 1 read from
// a data file as they are shown, 2 a data file read into memory, 3 filled
// from an object source.
enum ETypeAccessDonnees : int32_t {
    TAD_MEMOIRE = 0,
    TAD_ACCES_DIRECT = 1,
    TAD_FICHIER_MEMOIRE = 2,
    TAD_SOURCE_OBJET = 3,
};

// When a scroll bar is created (ECreeAscenceur).
#include "gui/saisie/CreeAscenceur.h"
