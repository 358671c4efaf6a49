// The link text of a data link: its parsers, the parts rebuilt from it and
// the operations that change the file or the item.
#include <climits>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/lien/LienNQ.h"

namespace kvlien {
const wchar_t gszTab[] = L"\t";
const wchar_t gszPoint[] = L".";
const wchar_t gszDeuxPoints[] = L":";

// Field n of psSource by sSep, empty (and false) when there is none.
bool bChamp(const CTString& sSource, long n, const wchar_t* pszSep, CTString* psChamp) {
    // The destination is emptied before the source is read, so psChamp must not point to sSource:
    // the field would be lost before it could be extracted.
    psChamp->Vide();
    if (sSource.nTaille() == 0) return false;
    return sSource.bExtraitChaine(n, pszSep, psChamp);
}
}  // namespace kvlien

using namespace kvlien;

// ---------------------------------------------------------------------------
// One file link

CLienNQ::STLienUnFichierNQ::STLienUnFichierNQ(const STLienUnFichierNQ& st)
    : m_sFichier(st.m_sFichier), m_sRubrique(st.m_sRubrique), m_nIndice(st.m_nIndice) {}

// The resolved name is emptied rather than copied, so the next use resolves it again for the new
// file. Assigning a link to itself changes nothing and keeps the name already resolved.
CLienNQ::STLienUnFichierNQ& CLienNQ::STLienUnFichierNQ::operator=(const STLienUnFichierNQ& st) {
    if (this != &st) {
        m_sFichier = st.m_sFichier;
        m_sFichierEffectif.Vide();
        m_sRubrique = st.m_sRubrique;
        m_nIndice = st.m_nIndice;
    }
    return *this;
}

void CLienNQ::STLienUnFichierNQ::Vide() {
    m_sFichier.Vide();
    m_sFichierEffectif.Vide();
    m_sRubrique.Vide();
    m_nIndice = -1;
}

// Code that writes m_sFichier directly must also empty m_sFichierEffectif, as _bMajInterneFromText
// does; otherwise the name resolved for the old file would stay in place.
void CLienNQ::STLienUnFichierNQ::SetFichier(const wchar_t* pszFichier) {
    m_sFichier = pszFichier;
    m_sFichierEffectif.Vide();
}

CLienNQ::STLienSecondaireUnFichierNQ::STLienSecondaireUnFichierNQ(const STLienUnFichierNQ& st)
    : STLienUnFichierNQ(st), m_sRubriqueCle(st.m_sRubrique) {}

// Vide is not virtual: called through a STLienUnFichierNQ reference, it would clear the file part
// and leave m_sRubriqueCle as it was.
void CLienNQ::STLienSecondaireUnFichierNQ::Vide() {
    STLienUnFichierNQ::Vide();
    m_sRubriqueCle.Vide();
}

// ---------------------------------------------------------------------------
// Parsers

bool CLienNQ::bExtractIndice(CTString& sRubrique, int& nIndice) {
    // Set first, so that the caller reads -1 both for an item without index and for a malformed
    // one.
    nIndice = -1;
    const long nCrochet = sRubrique.nPos(L'[');
    if (nCrochet < 0) return true;
    if (sRubrique.nPos(L']', nCrochet + 1) < 0) return false;
    // The digits after "[" in base 10; a number past 32 bits is malformed.
    const wchar_t* p = sRubrique.pszGet() + nCrochet + 1;
    // The range is tested after each digit, so n cannot overflow 64 bits however long the number
    // is. 2147483647 is accepted, 2147483648 is refused.
    long long n = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        n = n * 10 + (*p - L'0');
        if (n > INT_MAX) return false;
    }
    nIndice = static_cast<int>(n);
    // Cut only after the digits are read, since p points into this same string. Everything from
    // "[" on goes: "PRIX[3]" leaves the item "PRIX" and the index 3.
    sRubrique.Tronque(nCrochet);
    return true;
}

bool CLienNQ::bExtraitFicEtRub(const CTString& sTexte, CTString& sFichier, CTString& sRubrique, int& nIndice,
                               CTString* psCle) {
    sFichier.Vide();
    sRubrique.Vide();
    nIndice = -1;
    if (psCle == nullptr) {
        // Primary link: FILE.ITEM, a further field ignored.
        if (!bChamp(sTexte, 0, gszPoint, &sFichier) || sFichier.nTaille() == 0) return false;
        if (!bChamp(sTexte, 1, gszPoint, &sRubrique) || sRubrique.nTaille() == 0) return false;
        // An index alone ("FILE.[2]") names no item.
        return bExtractIndice(sRubrique, nIndice) && sRubrique.nTaille() != 0;
    }
    // Secondary link: FILE.KEY.ITEM or FILE.KEY:ITEM.
    psCle->Vide();
    if (!bChamp(sTexte, 0, gszPoint, &sFichier) || sFichier.nTaille() == 0) return false;
    CTString sCle;
    if (!bChamp(sTexte, 1, gszPoint, &sCle) || sCle.nTaille() == 0) return false;
    // Without a third field the colon form is tried. For "CLIENT.ID:NOM", sCle holds "ID:NOM"; the
    // item is "NOM", taken after the colon of the whole text, and the key becomes "ID".
    if (!bChamp(sTexte, 2, gszPoint, &sRubrique)) {
        bChamp(sTexte, 1, gszDeuxPoints, &sRubrique);
        // A separate string is needed because bChamp empties its destination before reading the
        // source.
        CTString sAvant;
        bChamp(sCle, 0, gszDeuxPoints, &sAvant);
        sCle = sAvant;
        if (sCle.nTaille() == 0) return false;
    }
    *psCle = sCle;
    // Unlike the primary form, an empty item is not refused here.
    return bExtractIndice(sRubrique, nIndice);
}

// ---------------------------------------------------------------------------
// The parts from the text

bool CLienNQ::_bMajInterneFromText(CXError* pclErreur) {
    m_stLienSecondaire1.Vide();
    m_stLienSecondaire2.Vide();
    if (m_sLien.nTaille() == 0) {
        m_stLienPrimaire.Vide();
        return true;
    }
    bool bOk = m_sLien.nPos(L'.') >= 0;
    if (bOk) {
        CTString sPartie;
        bChamp(m_sLien, 0, gszTab, &sPartie);
        bOk = bExtraitFicEtRub(sPartie, m_stLienPrimaire.m_sFichier, m_stLienPrimaire.m_sRubrique,
                               m_stLienPrimaire.m_nIndice, nullptr);
        // The parser wrote the file name without SetFichier, so the old resolved name has to be
        // dropped here. The secondary links had theirs emptied by Vide above.
        m_stLienPrimaire.m_sFichierEffectif.Vide();
        if (bOk && bChamp(m_sLien, 1, gszTab, &sPartie) && sPartie.nTaille() != 0) {
            bOk = bExtraitFicEtRub(sPartie, m_stLienSecondaire1.m_sFichier, m_stLienSecondaire1.m_sRubrique,
                                   m_stLienSecondaire1.m_nIndice, &m_stLienSecondaire1.m_sRubriqueCle);
            if (bOk && bChamp(m_sLien, 2, gszTab, &sPartie)) {
                bOk = bExtraitFicEtRub(sPartie, m_stLienSecondaire2.m_sFichier, m_stLienSecondaire2.m_sRubrique,
                                       m_stLienSecondaire2.m_nIndice, &m_stLienSecondaire2.m_sRubriqueCle);
            }
        }
    }
    // One bad part rejects the whole chain: all three links are emptied, so no half-parsed link
    // can be used. m_sLien keeps the refused text.
    if (!bOk) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), LIENERR_TEXTE, m_sLien.pszGet());
        m_stLienPrimaire.Vide();
        m_stLienSecondaire1.Vide();
        m_stLienSecondaire2.Vide();
        return false;
    }
    return true;
}

bool CLienNQ::bSetLienAsText(const wchar_t* pszTexte, CObjetAPCodeOBJ* /*pclChamp*/, CXError* pclErreur) {
    // The cached item was obtained for the previous text, so it goes before the parts change.
    LibereRubriqueCache();
    m_sLien = pszTexte;
    return _bMajInterneFromText(pclErreur);
}

void CLienNQ::SetFichierEtRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nIndice) {
    LibereRubriqueCache();
    m_stLienSecondaire1.Vide();
    m_stLienSecondaire2.Vide();
    m_stLienPrimaire.SetFichier(pszFichier);
    m_stLienPrimaire.m_sRubrique = pszRubrique;
    m_stLienPrimaire.m_nIndice = nIndice;
    // Only -1 means "no index"; an index of 0 is written as "[0]".
    if (nIndice != -1)
        m_sLien.printf(L"%s.%s[%d]", m_stLienPrimaire.m_sFichier.pszGet(), m_stLienPrimaire.m_sRubrique.pszGet(),
                       nIndice);
    else
        m_sLien.printf(L"%s.%s", m_stLienPrimaire.m_sFichier.pszGet(), m_stLienPrimaire.m_sRubrique.pszGet());
}

void CLienNQ::SetFichierBase(const wchar_t* pszFichier) {
    LibereRubriqueCache();
    if (m_sLien.nTaille() == 0 || m_stLienPrimaire.m_sFichier.bEstEgal(pszFichier)) return;
    const long nAncien = m_stLienPrimaire.m_sFichier.nTaille();
    // Only the leading file name is replaced, so the item, its index and the secondary links keep
    // their text: with "PROSPECT", "CLIENT.NOM[2]" becomes "PROSPECT.NOM[2]". The old length must
    // be taken before SetFichier changes the name.
    m_sLien.Remplace(0, nAncien < m_sLien.nTaille() ? nAncien : m_sLien.nTaille(), pszFichier ? pszFichier : L"");
    m_stLienPrimaire.SetFichier(pszFichier);
}
