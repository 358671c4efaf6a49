#include "gui/lien/ChaineErreur.h"

#include "base/values/Any.h"

namespace kvlien {
// The module's own texts, kinds 1 and 2.
const wchar_t* const gtabTexteDefaut[2] = {L"#ERREUR#", L"#INTROUVABLE#"};

struct STChainesErreur {
    CAny tab[2];
    STChainesErreur() {
        for (int i = 0; i < 2; ++i) {
            tab[i].__SetType(ANYTYPE_KLPSTRW);
            tab[i].SetValueFromUNICODE(gtabTexteDefaut[i]);
        }
    }
};

STChainesErreur& gChaines() {
    static STChainesErreur s;
    return s;
}

int nIndice(int nGenre) { return nGenre == 2 ? 1 : 0; }
}  // namespace kvlien

using namespace kvlien;

const CAny& rclGetChaineErreur1(int nGenre) { return gChaines().tab[nIndice(nGenre)]; }

void SetChaineErreur1(int nGenre, const wchar_t* pszTexte) {
    CAny& cl = gChaines().tab[nIndice(nGenre)];
    cl.__SetType(ANYTYPE_KLPSTRW);
    cl.SetValueFromUNICODE(pszTexte ? pszTexte : gtabTexteDefaut[nIndice(nGenre)]);
}
