// The values of a column's cells: how a value is stored when the
// application or the user assigns it, how it is read back, which text stands
// for it on screen, how much room it needs and how the cell is painted. All
// of it goes through the column control: the edit control formats numbers,
// dates, durations and currency; the check box and the combo box give their
// texts; kinds without a control show their values' texts.
#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>

#include "base/dates/DureeBase.h"
#include "base/dates/Money.h"
#include "base/masks/MasqueDuree.h"
#include "base/masks/MasqueNumerique.h"
#include "gui/controles/GestionEuro.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/InterrupteurTable.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/lien/ChaineErreur.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/VueChampCombo.h"
#include "gui/style/StyleCellule.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/TexteValeur.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/Util_ObjEtPage.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The codes that hold text. Reading, storing and the number tests rely on this set: a code left
// out of it would never be read as text by the tests below, and a duration format held in it would
// be ignored.
bool bTypeTexte(int n) { return n == 110 || n == 81 || n == 134 || (n >= 16 && n <= 23); }
bool bTypeNombre(int n) { return n >= 2 && n <= 15; }
// A subset of the text codes: 16, 20, 81 and 110 count as text but not here. GetValeur uses it to
// pick the values it converts to Unicode on the way out.
bool bTypeTexte8(int n) { return (n >= 17 && n <= 19) || (n >= 21 && n <= 23) || n == 134; }

// The value's text ("" when it has none).
CTString sTexteValeur(const CAny& clValeur) {
    // The conversion may use this work value for its result, so the text is copied into a CTString
    // before the function returns and no caller holds a pointer into it.
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return CTString(nOk && psz ? psz : L"");
}

// The empty text converted to the type (the text when it does not convert).
void VideDuType(CAny* pclSortie, uint16_t wType) {
    // The cast is tried on a copy, and the output is replaced only when the cast returns 0. After
    // a refused cast the output is still a valid empty text, not a half-converted value.
    SetCAnyTexte(pclSortie, L"");
    CAny cl = *pclSortie;
    if (cl.__nCastTo(wType, nullptr, 0) == 0) *pclSortie = cl;
}

// Null for a null control as well as for a control of another class, so one test of the result
// covers both cases. Most settings below fall back to a neutral answer on it.
CSaisie* pclSaisieDe(CChamp* pcl) { return dynamic_cast<CSaisie*>(pcl); }

// A font's identity for the height cache: its description's bytes.
uint64_t nCleePolice(CLibelle* pclDrawer) {
    // Each byte is xored in before a multiplication modulo 2^64, so the position of a byte counts
    // as well as its value. nGetHauteurData compares the result to know whether its stored height
    // was measured with the same font.
    const tagLOGFONTW st = pclDrawer->clGetPolice().stGetLogFont();
    const auto* p = reinterpret_cast<const unsigned char*>(&st);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(st); ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// These two colour values mean that nothing is filled: DrawEmptyCell then returns at once and what
// was already painted under the cell stays visible.
bool bCouleurFondPeinte(CCouleur cl) { return cl.nGetValeur() != 0xFFFFFFFFu && cl.nGetValeur() != 0xFF000000u; }

}  // namespace

// ---------------------------------------------------------------------------
// Number tests and PDF detection

bool bCanyRepresenteUnNombre(const CAny& clValeur) {
    // The loose test. Numeric codes pass without a look at the value. A text passes on its leading
    // number alone, so "12abc" is accepted, while "abc" is refused and so is "007", because a
    // leading zero is allowed only in "0" and "0.".
    const int n = clValeur.nGetTypeCode();
    if (bTypeNombre(n)) return true;
    if (!bTypeTexte(n)) return false;
    const CTString s = sTexteValeur(clValeur);
    const wchar_t* psz = s.pszGet();
    if (std::wcscmp(psz, L"0") == 0 || std::wcscmp(psz, L"0.") == 0) return true;
    if (psz[0] == L'0') return false;
    return std::wcstol(psz, nullptr, 10) != 0;
}

// The test that decides how a combo's value is stored. Numeric codes pass whatever their value;
// the range is checked for texts only.
bool bCanyRepresenteUnI4Strict(const CAny& clValeur) {
    const int n = clValeur.nGetTypeCode();
    if (bTypeNombre(n)) return true;
    if (!bTypeTexte(n)) return false;
    const CTString s = sTexteValeur(clValeur);
    const wchar_t* psz = s.pszGet();
    if (std::wcscmp(psz, L"0") == 0 || std::wcscmp(psz, L"0.") == 0) return true;
    // Eleven characters are enough for the longest 32-bit integer, "-2147483648". A leading zero
    // is refused, so a code such as "007" stays a text and keeps its zeros.
    if (psz[0] == L'0' || std::wcslen(psz) > 11) return false;
    for (size_t i = 0; psz[i]; ++i) {
        const wchar_t c = psz[i];
        // The minus sign is accepted in first place only; elsewhere only digits, spaces and tabs
        // pass. "1,5", "+3" and "4-2" are therefore refused.
        if (c == L'-' ? i != 0 : !(std::iswdigit(c) || c == L' ' || c == L'\t')) return false;
    }
    // Read on 64 bits so that the range test sees the true number: "99999999999" passes the length
    // test, is read whole and is then refused. The test against zero also rejects a lone "-" or a
    // text of blanks, which read as 0.
    const long long ll = std::wcstoll(psz, nullptr, 10);
    // Below the 32-bit range is no 32-bit integer either.
    return ll != 0 && ll <= INT_MAX && ll >= INT_MIN;
}

// Judges by name only, without opening anything. The part after the last slash or backslash must
// end in ".pdf" in any case: "C:\docs\a.PDF" gives "a.PDF" and passes. Null, names over 260
// characters and file names under four characters are refused.
bool bEstNomImagePDF(const wchar_t* pszNom) {
    if (!pszNom) return false;
    const size_t n = std::wcslen(pszNom);
    if (n > 260) return false;
    size_t nDebut = 0;
    for (size_t i = 0; i < n; ++i)
        if (pszNom[i] == L'/' || pszNom[i] == L'\\') nDebut = i + 1;
    const wchar_t* pszFichier = pszNom + nDebut;
    const size_t nFichier = n - nDebut;
    if (nFichier < 4) return false;
    const wchar_t* pszExt = pszFichier + nFichier - 4;
    return pszExt[0] == L'.' && std::towupper(pszExt[1]) == L'P' && std::towupper(pszExt[2]) == L'D' &&
           std::towupper(pszExt[3]) == L'F';
}

// Two ways to recognise a PDF: binary content by its first four bytes, a text by the file name it
// holds. Other codes are never PDFs.
bool _bEstPDF(const CAny& clValeur) {
    const int n = clValeur.nGetTypeCode();
    if (n == ANYTYPE_KLBIN) {
        if (clValeur.bIsNull()) return false;
        TAILLEANY nTaille = 0;
        const void* p = nullptr;
        // The size is checked before the bytes are compared, so the comparison below never reads
        // past a short content. Content of exactly four bytes is refused too, as it would hold
        // nothing after the signature.
        if (clValeur.nGetDataSize(&nTaille) != 0 || nTaille <= 4) return false;
        if (clValeur.nGetDataAdr(&p) != 0 || !p) return false;
        return std::memcmp(p, "%PDF", 4) == 0;
    }
    if (n == 110 || n == 16 || n == 18 || n == 19) return bEstNomImagePDF(sTexteValeur(clValeur).pszGet());
    return false;
}

// ---------------------------------------------------------------------------
// Type and entry settings

uint16_t CColonneDeTable::wGetKLType() {
    // The type a cell's value is converted to when it is stored, and the type of the empty value
    // GetValeur returns. An entry column takes it from its edit control and falls back to wide
    // text when it has none.
    switch (m_nType) {
        case TYPE_SAISIE:
            if (auto* pcl = pclSaisieDe(m_pclChamp)) return pcl->veGetklType();
            return ANYTYPE_KLDSTRW;
        case TYPE_INTERRUPTEUR:
            return ANYTYPE_KLBOOL;
        case TYPE_JAUGE: case TYPE_COMBO: case TYPE_RATING:
            return ANYTYPE_KLI4;
        default:
            return ANYTYPE_KLDSTRW;
    }
}

int CColonneDeTable::eGetTypeSaisie() {
    // -1 stands for "no entry type", for a column of another kind as well as for an entry column
    // without an edit control.
    if (m_nType != TYPE_SAISIE) return -1;
    CSaisie* pcl = pclSaisieDe(m_pclChamp);
    return pcl ? static_cast<int>(pcl->eGetTypeSaisie()) : -1;
}

bool CColonneDeTable::bEstMotDePasse() {
    CSaisie* pcl = m_nType == TYPE_SAISIE ? pclSaisieDe(m_pclChamp) : nullptr;
    return pcl && pcl->bPassword();
}

bool CColonneDeTable::bGetRetourALaLigne() {
    // Only a multi-line entry column can wrap. Any one of the three column settings is enough to
    // turn wrapping on; otherwise the edit control decides, and it wraps when it does not scroll
    // horizontally by itself.
    if (m_nType != TYPE_SAISIE || !m_bMultiligne) return false;
    if (m_bRetourLigneAuto || m_bMultiligneFixeParFAA || m_bConstruitTableFichier) return true;
    CSaisie* pcl = pclSaisieDe(m_pclChamp);
    return pcl && !pcl->bGetAutoHScroll();
}

bool CColonneDeTable::bEstMonetaireEuro() {
    if (!bEstMonetaire()) return false;
    // A true result guarantees that the control is an edit control and that its euro handler
    // exists. The methods below rely on this when they use both without testing them again.
    CSaisie* pcl = pclSaisieDe(m_pclChamp);
    return pcl && pcl->pIGetGestionEuro() != nullptr;
}

const wchar_t* CColonneDeTable::pszGetNomDevise() {
    // Never null: every failure, from a column that is not in euro mode to a mask that is not
    // numeric, gives an empty text.
    if (!bEstMonetaireEuro()) return L"";
    CMasqueNumerique* pclMasque = nullptr;
    CSaisie* pcl = pclSaisieDe(m_pclChamp);
    if (!pcl || !pcl->bMasqueEstNumerique(&pclMasque) || !pclMasque) return L"";
    const wchar_t* psz = pclMasque->pszGetNomDeviseEffectif();
    return psz ? psz : L"";
}

// Finds the follower through the name of the linked field kept by the euro handler. -1 means that
// there is nothing to update: no table, no euro handler, no linked name or no column of that name.
int CColonneDeTable::nGetNumColonneEuroSuiveur() {
    if (!m_pclTable || !bEstMonetaireEuro()) return -1;
    CGestionEuro* pclEuro = pclSaisieDe(m_pclChamp)->pIGetGestionEuro();
    const wchar_t* pszLie = pclEuro->pszGetChampLie();
    if (!pszLie || !*pszLie) return -1;
    CColonneDeTable* pclSuiveur = m_pclTable->pclGetColonneByName(pszLie);
    return pclSuiveur ? m_pclTable->nGetNumColFromPCColonne(pclSuiveur) : -1;
}

// Passes an amount on to the column that follows this one. It and SetEuroValColonneRelie call each
// other along the chain, and psNoms carries the names already visited. The first caller passes
// null and the list then lives in this call.
void CColonneDeTable::GestionColonneEuroSuiveur(const CAny& clValeur, CTString* psNoms) {
    const int nSuiveur = nGetNumColonneEuroSuiveur();
    if (nSuiveur < 0) return;
    CColonneDeTable* pclSuiveur = m_pclTable->pclGetColonneByCreateOrder(nSuiveur);
    if (!pclSuiveur || pclSuiveur == this) return;
    // Each column of a chain once: two columns that follow each other
    // would otherwise update each other without end.
    CTString sNoms;
    if (!psNoms) psNoms = &sNoms;
    auto Contient = [&](const wchar_t* pszNom) {
        // Names are kept as "A,B,". A comma is put in front and the search includes both commas,
        // so looking for ",A," finds A but does not mistake a column named "AB" for it.
        const std::wstring sListe = L"," + std::wstring(psNoms->pszGet() ? psNoms->pszGet() : L"");
        return sListe.find(L"," + std::wstring(pszNom) + L",") != std::wstring::npos;
    };
    auto Nom = [](CColonneDeTable* pcl) {
        const wchar_t* psz = pcl->clGetNomStandard().pszGet();
        return psz ? psz : L"";
    };
    // This column is entered before the follower is looked up. With A and B following each other,
    // A updates B with the list "A,", B adds itself, finds A in "A,B," and stops.
    if (!Contient(Nom(this))) {
        psNoms->Add(Nom(this));
        psNoms->Add(L',');
    }
    if (Contient(Nom(pclSuiveur))) return;
    CAny clMontant = clValeur;
    clMontant.EffaceFlags();
    CMoney stMontant{};
    // An amount already in currency is used as it is and anything else is cast on the copy. When
    // the cast fails the amount is 0, so the follower receives 0 and does not keep an amount that
    // no longer matches.
    if (clMontant.nGetTypeCode() != ANYTYPE_KLCY && clMontant.__nCastTo(ANYTYPE_KLCY, nullptr, 0) != 0)
        pstInt32VersMonetaire(&stMontant, 0);
    else
        clMontant.nFillBuffer(&stMontant);
    CGestionEuro* pclEuro = pclSaisieDe(m_pclChamp)->pIGetGestionEuro();
    // The currency of this column's handler goes with the amount, since the follower needs it to
    // work out the value in its own.
    pclSuiveur->SetEuroValColonneRelie(stMontant, pclEuro->wGetDeviseMem(), psNoms);
}

// The receiving end of the chain: this column's own euro handler converts the incoming amount, the
// result goes into the focus row, and the converted value is then offered to the next follower.
void CColonneDeTable::SetEuroValColonneRelie(const CMoney& stMontant, uint16_t wDevise, CTString* psNoms) {
    if (!m_pclTable || !bEstMonetaireEuro()) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    CAny clValeur;
    pclSaisieDe(m_pclChamp)->pIGetGestionEuro()->ValeurRelieeVersValeurMem(stMontant, wDevise, &clValeur);
    int64_t nLigne = m_pclTable->nGetLigneFocus();
    // On an automatic entry row a row is first added to the table, and its number replaces the
    // focus row's as the target. A negative number, from the focus or from the addition, ends the
    // chain without writing.
    if (nLigne >= 0 && m_pclTable->vbLigneSaisieAuto(static_cast<long>(nLigne)))
        nLigne = m_pclTable->xnTableAjoute_55(L"", 136);
    if (nLigne < 0) return;
    // AffecteValeur applies the same conversion as any other assignment. When the cell cannot be
    // written the value still travels on to the next column.
    if (CAny* pclCellule = m_pclTable->pclGetCellValueWriteOK(nCol, nLigne)) AffecteValeur(pclCellule, clValeur);
    GestionColonneEuroSuiveur(clValeur, psNoms);
}

bool CColonneDeTable::bGetVideSiNull() {
    CSaisie* pcl = m_nType == TYPE_SAISIE ? pclSaisieDe(m_pclChamp) : nullptr;
    return pcl && pcl->bGetVideSiNull();
}

// Tells whether a value just read counts as null, for a control set to treat empty as null. An
// empty text counts; a zero counts only if the control also shows null as empty; dates and times
// are left to the control's own test.
bool CColonneDeTable::_bEstVideEtNull(const CAny* pclValeur) {
    CSaisie* pcl = pclSaisieDe(m_pclChamp);
    if (!pcl || !pclValeur || !pcl->bGetNullSiVide()) return false;
    if (bCanyEstChaineVide(*pclValeur)) return true;
    if (pcl->bGetVideSiNull() && bCanyEstZero(*pclValeur)) return true;
    if (pcl->_bDateOuHeure()) return pcl->_bEstNull(*pclValeur);
    return false;
}

// Differs from _bEstVideEtNull in two ways: it answers only for entry columns, and a zero never
// counts as empty. Dates and times go through the static test, which is told whether the type
// holds both.
bool CColonneDeTable::bEstVideEtNull(const CAny& clValeur) {
    if (m_nType != TYPE_SAISIE) return false;
    CSaisie* pcl = pclSaisieDe(m_pclChamp);
    if (!pcl || !pcl->bGetNullSiVide()) return false;
    if (bCanyEstChaineVide(clValeur)) return true;
    if (pcl->_bDateOuHeure()) return CSaisie::sbDateHeureEstNull(clValeur, pcl->bEstTypeSaisieDateHeure() ? 1 : 0);
    return false;
}

// The format used to read a duration from text. A property that is not a text, or is an empty one,
// gives the full default format.
CTString CColonneDeTable::ssFormatDuree(const CAny& clPropriete) {
    if (bTypeTexte(clPropriete.nGetTypeCode())) {
        CTString s = sTexteValeur(clPropriete);
        if (s.nTaille() > 0) return s;
    }
    return CTString(L"JHHMMSSLLL");
}

// ---------------------------------------------------------------------------
// Reading a cell

void CColonneDeTable::GetValeur(CAny* pclSortie, int64_t nLigne) {
    if (!pclSortie) return;
    const uint16_t wType = wGetKLType();
    const int nCol = m_pclTable ? m_pclTable->nGetNumColFromPCColonne(this) : -1;
    if (nCol < 0 || nLigne < 0) return VideDuType(pclSortie, wType);
    // Row 0 of an empty table has no cell behind it. It gets the empty value unless the table has
    // automatic entry, in which case the reading goes on.
    if (nLigne == 0 && m_pclTable->bEstVide() && !m_pclTable->_vbSaisieAuto()) return VideDuType(pclSortie, wType);
    // While the user types in the title's search box, its text.
    if (m_pclTable->bInModifLoupe(this)) {
        m_pclTable->GetValRechercheLoupe(pclSortie);
        return;
    }
    const CAny* pclCellule = m_pclTable->pclGetCellValueConst(nCol, nLigne, true);
    if (!pclCellule || pclCellule->nGetTypeCode() == 0) return VideDuType(pclSortie, wType);
    // AffecteValeur stores an empty text as it is in a numeric column, which is why it becomes 0
    // here. The 0 is cast to the column's type; if the cast fails the plain integer 0 is returned.
    if (vbEstNumerique() && bCanyEstChaineVide(*pclCellule)) {
        SetCAnyEntier(pclSortie, 0);
        CAny cl = *pclSortie;
        if (cl.__nCastTo(wType, nullptr, 0) == 0) *pclSortie = cl;
    } else {
        *pclSortie = *pclCellule;
    }
    if (m_nType == TYPE_SAISIE) {
        CSaisie* pcl = pclSaisieDe(m_pclChamp);
        // A duration cell may hold a text, because a value can be stored before it has the
        // duration type. It is parsed with the control's format so that the caller receives a
        // duration in every case.
        if (pcl && pcl->veGetTypeSaisie() == TYPESAISIE_DUREE && pclSortie->nGetTypeCode() != ANYTYPE_KLDUREE) {
            CAny clFormat;
            pcl->xGet_PropFormatMemorise(&clFormat, nullptr);
            const CTString sFormat = ssFormatDuree(clFormat);
            CDureeBase clDuree{};
            CMasqueDuree::sChaineVersDuree(sTexteValeur(*pclSortie).pszGet(), &clDuree, sFormat.pszGet());
            CAny clDureeAny;
            clDureeAny.__SetType(ANYTYPE_KLDUREE);
            clDureeAny.SetValue(&clDuree.m_llDuree);
            *pclSortie = clDureeAny;
        }
        // Comes after the conversions because it tests the value the caller will receive. The
        // value itself stays in place; only the two null flags are added.
        if (_bEstVideEtNull(pclSortie)) pclSortie->AjouteFlags(ANY_FLAG_NULL | ANY_FLAG_NULLBD);
    }
    // The last step, so that it also covers a value produced above. The 8-bit texts leave as
    // Unicode unless the column is set to return them in ANSI or has no control.
    if (bTypeTexte8(pclSortie->nGetTypeCode()) && m_pclChamp && !vbValeurARenvoyerEnAnsi()) {
        CAny clW;
        CAnyAVersUnicode(*pclSortie, clW);
        *pclSortie = clW;
    }
}

// ---------------------------------------------------------------------------
// Storing a value

void CColonneDeTable::AffecteValeur(CAny* pclCellule, const CAny& clValeur) {
    // Assigning a cell to itself is ignored: the conversions write to the destination while the
    // source is still needed, and here they would be the same object.
    if (!pclCellule || pclCellule == &clValeur) return;
    if (m_nType == TYPE_IMAGE) {
        // Binary memos are kept as they come: the display conversion at the
        // cell's size comes with the image cells.
        *pclCellule = clValeur;
        return;
    }
    _AffecteValeurFromTypeEtChamp(pclCellule, clValeur, m_nType, m_pclChamp);
}

// Chooses the stored form by the column's kind. Some values are kept exactly as given, an entry
// column lets its edit control convert, and the rest are cast to the column's type through
// Dernier, which handles failure.
void CColonneDeTable::_AffecteValeurFromTypeEtChamp(CAny* pclDest, const CAny& clSource, int nType, CChamp* pclChamp) {
    uint16_t wT = wGetKLType();
    const int nSource = clSource.nGetTypeCode();
    // When the column's type is 18 or 19 and the source is one of these other text codes, the
    // source's own code becomes the target. Dernier then finds both equal and copies the text
    // without a conversion.
    if ((wT == 18 || wT == 19) && (nSource == 110 || nSource == 81 || nSource == 16 || nSource == 20))
        wT = static_cast<uint16_t>(nSource);
    auto Dernier = [&](uint16_t wCible) {
        *pclDest = clSource;
        // A value without a type, or already of the wanted one, is stored as it is; no cast is
        // tried and the column's default does not come into play.
        if (nSource == 0 || nSource == wCible) return;
        CAny cl = clSource;
        if (cl.__nCastTo(wCible, nullptr, 0) == 0) {
            *pclDest = cl;
            return;
        }
        // Never the unconverted value: the empty value of the column's
        // type, which the column's default then replaces.
        VideDuType(pclDest, wCible);
        vSetDefaultValue(pclDest);
    };
    switch (nType) {
        case TYPE_COMBO:
            // A combo cell holds either a number or a text. "12" is stored as the integer 12,
            // while "Paris" and "007" fail the strict test and are stored as texts. An empty text
            // takes the number's path.
            if (bCanyRepresenteUnI4Strict(clSource) || bCanyEstChaineVide(clSource)) {
                // An eight-byte integer keeps its type: casting it to the column's four-byte type
                // could lose its upper part.
                if (nSource == ANYTYPE_KLI8) {
                    *pclDest = clSource;
                    return;
                }
                return Dernier(wT);
            }
            return Dernier(ANYTYPE_KLDSTRW);
        case TYPE_SAISIE: {
            CSaisie* pcl = pclSaisieDe(pclChamp);
            // Values the edit control must not touch. An empty text in a numeric column stays
            // empty, so the cell is painted blank although GetValeur reads it as 0; a value that
            // is already a duration needs no parsing.
            if (!pcl || (vbEstNumerique() && bCanyEstChaineVide(clSource)) ||
                (pcl->veGetTypeSaisie() == TYPESAISIE_DUREE && nSource == ANYTYPE_KLDUREE) ||
                // A text edit keeps a text as given: 8-bit texts hold what the
                // control's code page made of them and are read back in it.
                (pcl->veGetTypeSaisie() == TYPESAISIE_TEXTE && bTypeTexte(nSource))) {
                *pclDest = clSource;
                return;
            }
            pcl->ConvertionVersValeurInterne(clSource, pclDest);
            return;
        }
        case TYPE_INTERRUPTEUR:
            // With three states the value is kept as it came, since a boolean has room for two
            // only. Painting later reads the third state back as an integer.
            if (auto* pcl = dynamic_cast<CInterrupteur*>(pclChamp); pcl && pcl->bGetTroisEtat()) {
                *pclDest = clSource;
                return;
            }
            return Dernier(wT);
        case TYPE_FENETRE_INTERNE: case TYPE_CONTENEUR: case TYPE_GANTT:
            *pclDest = clSource;
            return;
        default:
            return Dernier(wT);
    }
}

// ---------------------------------------------------------------------------
// Displayed texts

void CColonneDeTable::GetValeurAffFromMem(const CAny& clValeur, CTString& sTexte) {
    // Row -1 means that no particular row is concerned, so a combo formats the value without
    // applying any row's own properties.
    GetValeurAffFromMem(-1, clValeur, &sTexte);
}

void CColonneDeTable::GetValeurAffFromMem(int64_t nLigne, const CAny& clValeur, CTString* psTexte) {
    _sGetValeurAffFromMem(nLigne, clValeur, psTexte, m_nType, m_pclChamp, this);
}

// Turns a stored value into its text by kind, not by this column's type alone: the caller can pass
// another kind and control, as the painting of a combo's edit part does. For a kind that is not
// listed the text is left untouched.
void CColonneDeTable::_sGetValeurAffFromMem(int64_t nLigne, const CAny& clValeur, CTString* psTexte, int nType,
                                            CChamp* pclChamp, CColonneDeTable* pclColonne) {
    if (!psTexte) return;
    auto TexteErreur = [&] { *psTexte = sTexteValeur(rclGetChaineErreur1(3)); };
    switch (nType) {
        case TYPE_SAISIE:
            // A database null shows the error text here and for captions. The test comes before
            // the formatting, which would otherwise present the null as an ordinary value.
            if (clValeur.bIsNullBD()) return TexteErreur();
            if (CSaisie* pcl = pclSaisieDe(pclChamp)) {
                // Emptied first, so that no earlier content remains if the control writes nothing.
                psTexte->Vide();
                pcl->FormateValeur(clValeur, psTexte, 0);
            } else {
                *psTexte = sTexteValeur(clValeur);
            }
            return;
        case TYPE_LIBELLE:
            if (clValeur.bIsNullBD()) return TexteErreur();
            *psTexte = sTexteValeur(clValeur);
            return;
        case TYPE_HTML: case TYPE_FENETRE_INTERNE: case TYPE_CONTENEUR: case TYPE_JAUGE:
            *psTexte = sTexteValeur(clValeur);
            return;
        case TYPE_INTERRUPTEUR: {
            int nOk = 0;
            // A value that cannot be read as a boolean counts as unchecked. The unchecked text is
            // one space, not an empty text.
            const bool b = bGetBOOLFromCAnyRC(clValeur, &nOk);
            psTexte->Set(nOk && b ? L"X" : L" ");
            return;
        }
        case TYPE_IMAGE:
            psTexte->Vide();
            return;
        case TYPE_COMBO:
            if (auto* pcl = dynamic_cast<CChampCombo*>(pclChamp)) {
                // A real row's own property values on the combo for the call.
                if (pclColonne && nLigne >= 0 && pclColonne->pclGetChamp() == pclChamp) {
                    // Must be declared before the call and live in the same block: the properties
                    // apply to the combo for as long as this object exists.
                    CAppliquePropGenerique clPropLigne(pclColonne, nLigne);
                    pcl->GetValeurAffFromMem(clValeur, psTexte);
                } else {
                    pcl->GetValeurAffFromMem(clValeur, psTexte);
                }
            } else
                *psTexte = sTexteValeur(clValeur);
            return;
        case TYPE_RATING: {
            int n = -1;
            // A value that is not an integer, or is negative, gives an empty text. For the others
            // the count is capped at 10000 before 1 is added, so a huge value cannot ask for a
            // huge string; 0 gives one star and 3 gives four.
            if (clValeur.nGetI4(&n) != 0 || n < 0) {
                psTexte->Vide();
                return;
            }
            std::wstring s(static_cast<size_t>(std::min(n, 10000)) + 1, L'*');
            psTexte->Set(s.c_str());
            return;
        }
        default:
            return;
    }
}

// ---------------------------------------------------------------------------
// Combo buttons

int CColonneDeTable::nGetLargeurBoutonCombo() {
    auto* pcl = dynamic_cast<CChampCombo*>(m_pclChamp);
    // Never negative, so the rectangle and width sums can use it directly; 0 also stands for a
    // control that is not a combo.
    return pcl ? std::max(pcl->nGetLargeurBoutonDD(), 0) : 0;
}

bool CColonneDeTable::bBoutonComboVisible(bool bLigneCourante) {
    if (m_nType != TYPE_COMBO || !m_bSaisissable) return false;
    // Mode 1 shows the button on the current row only, mode 2 on every row, any other mode
    // nowhere. A column without entry shows none whatever its mode.
    switch (m_nModeBoutonCombo) {
        case 1: return bLigneCourante;
        case 2: return true;
        default: return false;
    }
}

// Splits a cell into text on the left and button on the right. A cell from 0 to 100 with a right
// margin of 3 ends at 98; a button 17 wide takes 81 to 98, two pixels in from top and bottom, and
// the text keeps 0 to 81.
void CColonneDeTable::GetRectBtnCombo(const tagRECT& rCellule, tagRECT* prBouton, tagRECT* prTexte) {
    tagRECT rc = rCellule;
    // A rotated table keeps the cell's right edge.
    if (!m_pclTable || !m_pclTable->vbModeRotation90()) rc.right -= nGetMargeDroite() - 1;
    // The button is never wider than the cell, so in a very narrow column the text zone shrinks to
    // nothing and does not turn inside out.
    const int w = std::min(nGetLargeurBoutonCombo(), std::max<int>(rc.right - rc.left, 0));
    if (prBouton) *prBouton = tagRECT{rc.right - w, rc.top + 2, rc.right, rc.bottom - 2};
    if (prTexte) *prTexte = tagRECT{rc.left, rc.top, rc.right - w, rc.bottom};
}

// ---------------------------------------------------------------------------
// Painting

void CColonneDeTable::DrawEmptyCell(CInfoDessin& clInfo, CLibelle* pclDrawer, const tagRECT& rc) {
    if (!pclDrawer || !bCouleurFondPeinte(pclDrawer->clGetCouleurFond())) return;
    IPeintre* pi = clInfo.piGetPeintreNoRef(nullptr);
    if (!pi) return;
    CRectangle2D r(rc);
    // The rectangle comes in cell coordinates, so the drawing information's offset is added before
    // the painter receives it.
    clInfo.AppliqueOffset(&r);
    const CBrosse clBrosse(pclDrawer->clGetCouleurFond());
    pi->RemplitRectangle(&clBrosse, nullptr, r);
}

// Shared by painting and measuring, so that a width is always computed on the text that will be
// shown, stars and trimmed blanks included.
void CColonneDeTable::_TexteSaisieAPeindre(const CAny& clValeur, CTString* psTexte, CSaisie* pclSaisie) {
    psTexte->Vide();
    // The column's own edit control, or the edit part of a combo.
    const bool bPartie = pclSaisie != nullptr;
    if (!bPartie) pclSaisie = m_nType == TYPE_SAISIE ? pclSaisieDe(m_pclChamp) : nullptr;
    const bool bNumerique =
        vbEstNumerique() || (bPartie && pclSaisie->veGetTypeSaisie() == TYPESAISIE_NUMERIQUE);
    // Has to come before the null test below: a numeric cell that is empty or null stays blank,
    // where another type shows the error text.
    if (bNumerique && (bCanyEstChaineVide(clValeur) || clValeur.bIsNull())) return;
    if (clValeur.bIsNullBD()) {
        *psTexte = sTexteValeur(rclGetChaineErreur1(3));
        return;
    }
    _sGetValeurAffFromMem(-1, clValeur, psTexte, TYPE_SAISIE, bPartie ? pclSaisie : m_pclChamp, this);
    // One star per character of the formatted text. The error text for a null has already returned
    // above and is therefore not masked.
    if (pclSaisie && pclSaisie->bPassword()) {
        std::wstring s(static_cast<size_t>(psTexte->nTaille()), L'*');
        psTexte->Set(s.c_str());
    }
    // On a single line with an ellipsis mode, trailing blanks would count in the width and could
    // cut a text whose visible part fits.
    if (m_nEllipse != 0 && !m_bMultiligne) {
        std::wstring s(psTexte->pszGet());
        while (!s.empty() && (s.back() == L' ' || s.back() == L'\t')) s.pop_back();
        psTexte->Set(s.c_str());
    }
}

// Allows an overflow of less than half the width of a "0". In a zone of 50 with a "0" of 7, a text
// of 53 gives 6 and is still painted whole; one of 54 gives 8 and is too wide.
bool CColonneDeTable::_bNumeriqueTropLarge(const CInfoDessin& clInfo, CLibelle* pclDrawer, const wchar_t* pszTexte,
                                           int nLargeur) {
    if (!pclDrawer || !pszTexte || !*pszTexte) return false;
    int nTexte = 0, nZero = 0;
    pclDrawer->GetNeededSizePeintre(clInfo, pszTexte, &nTexte, nullptr, 2, 0);
    if (nTexte < nLargeur) return false;
    pclDrawer->GetNeededSizePeintre(clInfo, L"0", &nZero, nullptr, 2, 0);
    return 2 * (nTexte - nLargeur) >= nZero;
}

// Works in two modes. With pnLargeur it only measures and paints nothing, giving 0 for kinds other
// than entry and caption. Without it, it paints the background, then the content inside the
// margins according to the kind; a kind with no case below gets the background alone.
void CColonneDeTable::DrawValueCellRect(CInfoDessin& clInfo, const CAny& clValeur, int64_t nLigne, const tagRECT& rc,
                                        CLibelle* pclDrawer, int bCourante, int bGrise, int, const wchar_t* pszLibelle,
                                        int* pnLargeur, int bCase) {
    if (!pclDrawer) return;
    const bool bTexte = m_nType == TYPE_SAISIE || m_nType == TYPE_LIBELLE;
    if (pnLargeur) {
        *pnLargeur = 0;
        if (!bTexte) return;
        CTString s;
        if (m_nType == TYPE_SAISIE)
            _TexteSaisieAPeindre(clValeur, &s);
        else
            _sGetValeurAffFromMem(nLigne, clValeur, &s, m_nType, m_pclChamp, this);
        int w = 0;
        // The caption's indentation is added even for an empty text, so a blank cell can still
        // report a width.
        if (s.nTaille() > 0) pclDrawer->GetNeededSizePeintre(clInfo, s.pszGet(), &w, nullptr, 2, 0);
        *pnLargeur = w + pclDrawer->nGetIndentation();
        return;
    }
    {
        // The background through a copy of the drawing information marked
        // as a cell's.
        CInfoDessin clFond(clInfo);
        clFond.SetFlags(clFond.dwGetFlags() | CInfoDessin::FLAG_FOND_CELLULE);
        DrawEmptyCell(clFond, pclDrawer, rc);
    }
    tagRECT r = rc;
    // Only the content is kept inside the margins; the background above was painted over the whole
    // cell.
    ReduitDesMarge(&r);
    // A greyed column overrides the caller's choice, so all its rows look greyed.
    if (bColEstGrisee()) bGrise = 1;
    // The row's own property values on the control for this paint, put back
    // when the paint returns.
    CAppliquePropGenerique clPropLigne(this, nLigne);
    // A multi-line column shows its text from the top on the table's
    // current row while its control has the focus (the control in edit
    // over the cell starts there).
    EVAlign eVAlign = static_cast<EVAlign>(m_eVAlign);
    if (m_bMultiligne && m_pclTable && m_pclChamp && nLigne >= 0 && nLigne == m_pclTable->nGetLigneFocus() &&
        m_pclChamp->bIHaveFocus())
        eVAlign = VALIGN_HAUT;
    // Paints one text with the caller's caption. Zone, alignment, multi-line, ellipsis and
    // wrapping are changed for this text and put back at the end, so nothing may return between
    // the first change and the last restoration. An empty text returns before any change.
    auto PeintTexte = [&](const CTString& s, const tagRECT& rZone, uint32_t dwEllipse) {
        if (s.nTaille() == 0) return;
        const tagRECT rAvant = pclDrawer->rGetZone();
        const uint32_t dwEllipseAvant = pclDrawer->dwGetModeEllipse();
        const bool bMultiAvant = pclDrawer->bGetMultiligne();
        const EHAlign eH = pclDrawer->eGetHAlign();
        const EVAlign eV = pclDrawer->eGetVAlign();
        bool bMulti = m_bMultiligne != 0;
        // A text with line breaks in a single-line column is painted on several lines, but only
        // without an ellipsis mode, which keeps it on one line.
        if (!bMulti && dwEllipse == 0 && std::wcspbrk(s.pszGet(), L"\r\n")) bMulti = true;
        pclDrawer->SetZone(rZone);
        pclDrawer->SetAlign(eVAlign, static_cast<EHAlign>(m_eHAlign));
        pclDrawer->SetMultiligne(bMulti);
        pclDrawer->SetModeEllipse(dwEllipse);
        // The setter hands back the former wrapping, which is why it has no reading of its own
        // beside the other saved settings.
        const bool bRetourAvant = pclDrawer->SetRetourALaLigne(bGetRetourALaLigne());
        if (std::wcschr(s.pszGet(), static_cast<wchar_t>(27))) {
            // A graphic string: the background again over the whole cell,
            // then the string's own drawing, kept to the rectangle.
            DrawEmptyCell(clInfo, pclDrawer, rc);
            // The saved clipping is restored just after the drawing; otherwise what is painted
            // next would be cut to this cell.
            const int nClip = clInfo.nSauveClippingEtIntersectRect(rZone);
            pclDrawer->DrawPeintreAvecSupportChaineGraph(clInfo, s.pszGet(),
                                                         m_pclTable ? m_pclTable->pclGetFenPrincipale() : nullptr,
                                                         bGrise);
            clInfo.RestaureClipping(nClip);
        } else {
            pclDrawer->DrawPeintre(clInfo, s.pszGet(), bGrise);
        }
        pclDrawer->SetRetourALaLigne(bRetourAvant);
        pclDrawer->SetModeEllipse(dwEllipseAvant);
        pclDrawer->SetMultiligne(bMultiAvant);
        pclDrawer->SetAlign(eV, eH);
        pclDrawer->SetZone(rAvant);
    };
    // An edit cell's value (the column's edit control, or a combo's edit
    // part): nothing for an empty number, stars for a password, a number
    // too wide for the zone ends in an ellipsis over a fresh background.
    auto PeintSaisie = [&](const tagRECT& rZone, CSaisie* pclSaisie) {
        CTString s;
        _TexteSaisieAPeindre(clValeur, &s, pclSaisie);
        const bool bNumerique =
            vbEstNumerique() || (pclSaisie && pclSaisie->veGetTypeSaisie() == TYPESAISIE_NUMERIQUE);
        uint32_t dwEllipse = static_cast<uint32_t>(m_nEllipse);
        // The width test applies only when the column has no ellipsis mode of its own. It uses the
        // zone really left for the text, which for a combo is already reduced by the button.
        if (bNumerique && m_nEllipse == 0 &&
            _bNumeriqueTropLarge(clInfo, pclDrawer, s.pszGet(), rZone.right - rZone.left)) {
            DrawEmptyCell(clInfo, pclDrawer, rc);
            dwEllipse = 0x8000;
        }
        PeintTexte(s, rZone, dwEllipse);
    };
    switch (m_nType) {
        case TYPE_SAISIE:
            PeintSaisie(r, nullptr);
            return;
        case TYPE_LIBELLE: {
            CTString s;
            _sGetValeurAffFromMem(nLigne, clValeur, &s, m_nType, m_pclChamp, this);
            PeintTexte(s, r, static_cast<uint32_t>(m_nEllipse));
            return;
        }
        case TYPE_INTERRUPTEUR: {
            // The cell's value goes into the check box for this paint only.
            auto* pclCase = dynamic_cast<CInterrupteurTable*>(m_pclChamp);
            tagRECT rl = r;
            if (pclCase) {
                // The control keeps its own value and background colour, and both are put back
                // after the paint. Without that the last painted cell would remain in it.
                const int nAvant = pclCase->nGetValeurOption(0);
                const CCouleur clFondAvant = pclCase->clGetCouleurFond();
                // A text the table reads as a state ("O", "N", "1", "0") first.
                bool bCoche = false;
                // The order matters: the table's own reading comes first, then the integer for
                // three states, then the boolean. A value that the last two cannot read is shown
                // unchecked.
                if (m_pclTable && m_pclTable->bGetInterValueBool(clValeur, &bCoche)) {
                    pclCase->SetValeurOption(0, bCoche ? 1 : 0);
                } else if (pclCase->bGetTroisEtat()) {
                    int n = 0;
                    pclCase->SetValeurOption(0, clValeur.nGetI4(&n) == 0 ? n : 0);
                } else {
                    int nOk = 0;
                    const bool b = bGetBOOLFromCAnyRC(clValeur, &nOk);
                    pclCase->SetValeurOption(0, nOk && b ? 1 : 0);
                }
                pclCase->SetAlign(static_cast<EVAlign>(m_eVAlign), static_cast<EHAlign>(m_eHAlign));
                pclCase->SetCouleurFond(pclDrawer->clGetCouleurFond());
                // The box when the check box shows boxes for unchecked
                // values, when it is checked, when the user may click it in
                // this row, or in a column built for a data file.
                const int nCol = m_pclTable ? m_pclTable->nGetNumColFromPCColonne(this) : -1;
                // Tested after the cell's value has been put into the check box, because the
                // second condition reads that value back.
                const bool bMontreCase = !pclCase->bOptionVisibleSiZero() || pclCase->nGetValeurOption(0) != 0 ||
                                         (m_pclTable && m_pclTable->bClicColonneInterrAutorise(nLigne, nCol)) ||
                                         m_bConstruitTableFichier;
                // When the caller asks for no box, or the box is hidden, rl keeps the whole zone
                // and the label starts at its left edge; otherwise it starts six pixels after the
                // box.
                if (bCase && bMontreCase) {
                    pclCase->RedrawCaseRect(clInfo, r, bGrise != 0);
                    tagRECT rCase{};
                    pclCase->GetRectAlign(r, &rCase);
                    rl.left = rCase.right + 6;
                }
                pclCase->SetValeurOption(0, nAvant);
                pclCase->SetCouleurFond(clFondAvant);
            }
            if (pszLibelle && *pszLibelle) PeintTexte(CTString(pszLibelle), rl, 0);
            return;
        }
        case TYPE_COMBO: {
            auto* pclCombo = dynamic_cast<CChampCombo*>(m_pclChamp);
            // When the combo takes its value from its edit part, that part formats the text and
            // brings its own numeric and password rules.
            CSaisie* pclPartieSaisie =
                pclCombo && pclCombo->bValeurDepuisSaisie() ? pclCombo->pclGetPartieSaisie() : nullptr;
            const bool bDroite = m_eHAlign == HALIGN_DROITE;
            tagRECT rBouton{}, rTexte = r;
            // While a combo cell paints, the left margin of mode 1 is 0: the
            // text starts at the cell's left edge, a right-aligned one after
            // the left margin.
            rTexte.left = rc.left + (bDroite ? nGetMargeGauche(0) : 0);
            const bool bBouton = bBoutonComboVisible(bCourante != 0);
            if (bBouton) {
                tagRECT rTexteBouton{};
                GetRectBtnCombo(rc, &rBouton, &rTexteBouton);
                // The smaller of the two right edges, so the text respects both the margin and the
                // button.
                rTexte.right = std::min(rTexte.right, rTexteBouton.right);
            } else if (m_nModeBoutonCombo != 0 && bDroite) {
                // In a row that does not show its button, a right-aligned text still leaves the
                // button's place free, so it lines up with the rows that show one.
                rTexte.right -= nGetLargeurBoutonCombo();
            }
            CVueChampCombo* pclVue = pclCombo ? dynamic_cast<CVueChampCombo*>(pclCombo->pclGetVue()) : nullptr;
            std::unique_ptr<CVueChampCombo> pclVuePropre;
            if (pclCombo && !pclVue) {
                // A combo without a view gets a temporary one, owned by this block and destroyed
                // when the cell is painted. pclVue only points to it and must not outlive it.
                pclVuePropre = std::make_unique<CVueChampCombo>(pclCombo);
                pclVue = pclVuePropre.get();
            }
            if (pclPartieSaisie) {
                // The value of the edit part: painted as an edit cell's.
                PeintSaisie(rTexte, pclPartieSaisie);
            } else if (pclVue) {
                // The combo's view draws the value, over the background the
                // cell already has and in the cell caption's colours (the
                // row's, or the selection's).
                pclVue->DrawValueRect(clInfo, clValeur, rTexte, *pclDrawer, bGrise != 0,
                                      CInfoDessin::FLAG_TRANSLUCIDE_DESSUS | CVueChampCombo::OPTION_COULEUR_LIBELLE);
            }
            if (bBouton && pclVue) {
                // The button last, as the combo box draws its own; only the
                // edited row's shows the combo's state (pressed, open).
                const bool bLigneEditee = m_pclTable && !m_pclTable->_vbAucuneColEnSaisie() && nLigne >= 0 &&
                                          nLigne == m_pclTable->nGetLigneFocus();
                pclVue->_DrawDropDownBtnRect_Std(clInfo, rBouton, bGrise != 0, bLigneEditee);
            }
            return;
        }
        default:
            return;
    }
}

// ---------------------------------------------------------------------------
// Room needed

uint32_t CColonneDeTable::sdwHashTexte(const wchar_t* psz) {
    // Each character is added after a multiplication by 33, modulo 2^32: "ab" gives 5381 * 33 + 97
    // = 177670, then 177670 * 33 + 98 = 5863208. A null pointer gives 5381, like an empty text.
    uint32_t h = 5381;
    for (; psz && *psz; ++psz) h = h * 33u + static_cast<uint32_t>(*psz);
    return h;
}

CTString CColonneDeTable::_sTexteAffichePourMesure(const CAny& clValeur) {
    CTString s;
    if (m_nType == TYPE_SAISIE)
        _TexteSaisieAPeindre(clValeur, &s);
    else
        _sGetValeurAffFromMem(-1, clValeur, &s, m_nType, m_pclChamp, this);
    return s;
}

int CColonneDeTable::nGetHauteurData(CLibelle* pclDrawer, const CAny& clValeur, int nLargeur, int bForce,
                                     int nHauteur) {
    // Only entry columns have a height of their own unless the caller forces the measure. 0 means
    // that the content asks for no room, as it does for an empty text.
    if (!pclDrawer || (!bForce && m_nType != TYPE_SAISIE)) return 0;
    const CTString s = _sTexteAffichePourMesure(clValeur);
    if (s.nTaille() == 0) return 0;
    const wchar_t* psz = s.pszGet();
    // Several lines are allowed here, but without wrapping or a line feed there is only one, so
    // the table's default row height is enough and nothing is measured. 18 serves a column without
    // a table.
    if (pclDrawer->bGetMultiligne() && !pclDrawer->bGetRetourALaLigne() && !std::wcschr(psz, L'\n'))
        return m_pclTable ? m_pclTable->nConvertKVVersAPI(m_pclTable->nGetHauteurLigneDefautKV()) : 18;
    const uint32_t dwHash = sdwHashTexte(psz);
    const uint64_t nPolice = nCleePolice(pclDrawer);
    // A single measure is remembered, and a negative height marks it as absent. It is stored
    // without the final 6, which is added on each return.
    if (m_nHauteurCache >= 0 && m_dwHauteurCacheHash == dwHash && m_nHauteurCachePolice == nPolice)
        return m_nHauteurCache + 6;
    tagRECT r{0, 0, nLargeur, nHauteur};
    ReduitDesMarge(&r);
    CInfoDessinPourCalcTaille clInfo;
    const tagRECT rAvant = pclDrawer->rGetZone();
    pclDrawer->SetZone(r);
    int w = 0, h = 0;
    if (std::wcschr(psz, static_cast<wchar_t>(27))) {
        // A graphic string: the height of its drawing.
        CDessinInterpChaine(pclDrawer, psz).GetDimentionDessin(m_pclTable ? m_pclTable->pclGetFenPrincipale() : nullptr,
                                                               &w, &h);
    } else {
        pclDrawer->GetNeededSizePeintre(clInfo, psz, &w, &h, 0, 0);
        // For a multi-line text that fits on one line, this cancels the 6 added on return: a
        // measure of 16 is stored as 10 and returned as 16.
        if (pclDrawer->bGetMultiligne() && w < nLargeur && !std::wcsstr(psz, L"\r\n")) h -= 6;
    }
    pclDrawer->SetZone(rAvant);
    m_dwHauteurCacheHash = dwHash;
    m_nHauteurCachePolice = nPolice;
    m_nHauteurCache = h;
    return h + 6;
}

// The width a column needs to show a value whole. Text kinds are measured; the others answer a
// fixed 20, and an unknown kind answers 0.
int CColonneDeTable::vnGetLargeurDataEx(const CInfoDessin& clInfo, CLibelle* pclDrawer, const CAny& clValeur,
                                        unsigned nMode) {
    switch (m_nType) {
        case TYPE_SAISIE: case TYPE_LIBELLE: case TYPE_COMBO: {
            if (!pclDrawer) return 0;
            const CTString s = _sTexteAffichePourMesure(clValeur);
            int w = 0;
            if (s.nTaille() > 0 && std::wcschr(s.pszGet(), static_cast<wchar_t>(27))) {
                // A graphic string: its drawing, in a zone as wide as the
                // column and 100 high.
                const tagRECT rAvant = pclDrawer->rGetZone();
                pclDrawer->SetZone(tagRECT{0, 0, nGetLargeurColAPI(), 100});
                int h = 0;
                CDessinInterpChaine(pclDrawer, s.pszGet())
                    .GetDimentionDessin(m_pclTable ? m_pclTable->pclGetFenPrincipale() : nullptr, &w, &h);
                pclDrawer->SetZone(rAvant);
            } else if (s.nTaille() > 0) {
                const bool bMultiAvant = pclDrawer->bGetMultiligne();
                // The caption measures in multi-line mode only if the text holds a line break,
                // whatever its own setting, which is put back afterwards.
                pclDrawer->SetMultiligne(std::wcsstr(s.pszGet(), L"\r\n") != nullptr);
                pclDrawer->GetNeededSizePeintre(clInfo, s.pszGet(), &w, nullptr, 2, 0);
                pclDrawer->SetMultiligne(bMultiAvant);
            }
            // The button's width counts for any mode other than 0, even if this row does not show
            // it, because the width is for the whole column. A text of 40 with a button of 17 and
            // margins of 2 and 3 needs 40 + 17 + 2 + 3 + 5 = 67.
            if (m_nType == TYPE_COMBO && m_nModeBoutonCombo != 0) w += nGetLargeurBoutonCombo();
            return w + nGetMargeGauche(0) + nGetMargeDroite() + 5;
        }
        case TYPE_INTERRUPTEUR:
            // Mode 1 adds the width of the value's text, "X" or a space, to the 20 kept for the
            // box.
            if (nMode == 1 && pclDrawer) {
                CTString s;
                GetValeurAffFromMem(-1, clValeur, &s);
                int w = 0;
                pclDrawer->GetNeededSizePeintre(clInfo, s.pszGet(), &w, nullptr, 2, 0);
                return w + 20;
            }
            return 20;
        case TYPE_IMAGE: case TYPE_JAUGE: case TYPE_HTML: case TYPE_FENETRE_INTERNE: case TYPE_CONTENEUR:
        case TYPE_RATING: case TYPE_GANTT:
            return 20;
        default:
            return 0;
    }
}

int CColonneDeTable::nGetLargeurData(CLibelle* pclDrawer, const CAny& clValeur, unsigned nMode) {
    // For callers without drawing information: a local one made for size computation serves for
    // the call.
    CInfoDessinPourCalcTaille clInfo;
    return vnGetLargeurDataEx(clInfo, pclDrawer, clValeur, nMode);
}
