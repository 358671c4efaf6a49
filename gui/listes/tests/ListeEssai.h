// What the list model tests share: a list made outside any window (its
// reference given back at the end of the test), and values and texts of
// the language.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/listes/ChampListe.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace kvlistesessai {

struct LacheListe {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListe = std::unique_ptr<CChampListe, LacheListe>;

// A list of these lines.
inline PListe pListe(std::initializer_list<const wchar_t*> tabLignes = {}) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PListe p(new CChampListe());
    EXPECT_GE(p->hResInit(), 0);
    for (const wchar_t* psz : tabLignes) p->xnListeAjoute(psz);
    return p;
}

using kvvaleursessai::sTexte;

inline CAny clEntier(int n) { return kvvaleursessai::Entier(n); }
inline CAny clChaine(const wchar_t* psz) { return kvvaleursessai::Texte(psz); }

}  // namespace kvlistesessai
