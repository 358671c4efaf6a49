// The row style and the list-box style: defaults, the rows' per-row state,
// the row height and left indent in their units, binding, visits and the
// list record.
#include "gui/style/StyleListe.h"

#include <algorithm>
#include <climits>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"

// A named namespace: the sources are compiled in unity batches.
namespace kvliste {

// Row state is created on demand: a row allocates its memorised value and its array of collapsed
// breaks at the first write, and reads treat a null pointer as none. The list style keeps the row
// height in the record's own units and converts it on each get or set, while the left indent lives
// both as the given value and, in screen units, in the two row captions. Height changes reach the
// bound control through a hook shared by all list styles. The list part of the record is read in
// the exact order it is written, with the version deciding where reading stops.
static const CStyleListe::STCrochetsListe* g_pstCrochetsListe = nullptr;

using kvstyle::LitImbrique;

}  // namespace kvliste

// ---------------------------------------------------------------------------
// Rows

CStyleLigne::CStyleLigne(IContextePolice* piContexte) : m_clLibelleLigne(piContexte), m_clLibelleSelect(piContexte) {
    m_clLibelleLigne.SetCouleurFond(CCouleur::SysFondFenetre);
    m_clLibelleLigne.SetMultiligne(false);
    m_clLibelleSelect.SetCouleur(CCouleur::SysSelectedText);
    m_clLibelleSelect.SetCouleurFond(CCouleur::SysSelected);
    m_clLibelleSelect.SetMultiligne(false);
}

// Both pointers stay null until first use, and deleting null does nothing.
CStyleLigne::~CStyleLigne() {
    delete m_pclValeurMemorisee;
    delete m_pclRuptReplie;
}

// The holder is allocated once and then overwritten, so a second call replaces the value. Nothing
// here returns the row to the state without a value.
void CStyleLigne::SetValRubMemoriseeMosa(const CAny& clValeur) {
    if (!m_pclValeurMemorisee) m_pclValeurMemorisee = new CAny();
    *m_pclValeurMemorisee = clValeur;
}

bool CStyleLigne::bGetValRubMemoriseeMosa(CAny* pclValeur) const {
    // A null pclValeur turns the call into a plain test for a kept value.
    if (!m_pclValeurMemorisee) return false;
    if (pclValeur) *pclValeur = *m_pclValeurMemorisee;
    return true;
}

void CStyleLigne::AjouteIndRuptReplie(int nIndice) {
    // Refusing duplicates keeps each index at one entry, which is why SupprimeIndRuptReplie can
    // stop at the first match.
    if (bRuptEstReplie(nIndice)) return;
    if (!m_pclRuptReplie) m_pclRuptReplie = new CTTableau<int>(30);
    m_pclRuptReplie->Ajoute(&nIndice);
}

void CStyleLigne::SupprimeIndRuptReplie(int nIndice) {
    // The array stays allocated after its last index goes. nGetMinIndRuptReplie then hands out a
    // non-null, empty array together with -1.
    if (!m_pclRuptReplie) return;
    for (int i = 0; i < m_pclRuptReplie->nGetNbElement(); ++i) {
        if ((*m_pclRuptReplie)[i] == nIndice) {
            m_pclRuptReplie->Supprime(i, 1);
            return;
        }
    }
}

int CStyleLigne::nGetNbRuptReplie() const { return m_pclRuptReplie ? m_pclRuptReplie->nGetNbElement() : 0; }

int CStyleLigne::nGetMinIndRuptReplie(CTTableau<int>** ppclTableau) const {
    // The array handed out still belongs to the row, whose destructor deletes it. It is given even
    // when the answer is -1.
    if (ppclTableau) *ppclTableau = m_pclRuptReplie;
    const int n = nGetNbRuptReplie();
    if (n == 0) return -1;
    // Indices are kept in order of addition, so the whole array is scanned: 7, 3, 9 gives 3.
    int nMin = INT_MAX;
    for (int i = 0; i < n; ++i) nMin = std::min(nMin, (*m_pclRuptReplie)[i]);
    return nMin;
}

bool CStyleLigne::bRuptEstReplie(int nIndice) const {
    // The count is 0 while the array is null, so the loop body never dereferences a null pointer.
    for (int i = 0; i < nGetNbRuptReplie(); ++i)
        if ((*m_pclRuptReplie)[i] == nIndice) return true;
    return false;
}

// Copies the look of a row, not its state. The cell width also stays that of the target.
void CStyleLigne::CopieFrom(const CStyleLigne& cl) {
    if (this == &cl) return;
    m_nHauteurLigne = cl.m_nHauteurLigne;
    m_nReserve1 = cl.m_nReserve1;
    m_clLibelleLigne.CopieFrom(cl.m_clLibelleLigne);
    m_clLibelleSelect.CopieFrom(cl.m_clLibelleSelect);
    m_nReserve2 = cl.m_nReserve2;
}

// ---------------------------------------------------------------------------
// List style: life

void CStyleListe::s_SetCrochetsListe(const STCrochetsListe* pst) { kvliste::g_pstCrochetsListe = pst; }

const CStyleListe::STCrochetsListe* CStyleListe::s_pstGetCrochetsListe() { return kvliste::g_pstCrochetsListe; }

CStyleListe::CStyleListe(IContextePolice* piContexte)
    : CStyle(piContexte),
      m_clLigne(piContexte),
      m_clCadreInterne(static_cast<STYLE_CADRE>(5), 0),
      m_clStyleAscenseur(piContexte),
      m_clBandeauSelection(CADRE_FOND, 0),
      m_clBandeauSurvol(CADRE_FOND, 0),
      m_clCadreFondLigne(CADRE_FOND, 0) {
    m_clCadreInterne.SetStyle(static_cast<STYLE_CADRE>(5));
    m_clCadreInterne.SetCouleurFond(CCouleur::Transparent);
    m_clLigne.m_clLibelleLigne.SetGereEtCommercial(false);
    m_clLigne.m_clLibelleSelect.SetGereEtCommercial(false);
}

CStyleListe::~CStyleListe() = default;

// ---------------------------------------------------------------------------
// Settings

void CStyleListe::SetUseXPTheme(int b) {
    // The scroll-bar style holds a flag of its own, so both must be set together.
    CStyle::SetUseXPTheme(b);
    m_clStyleAscenseur.SetUseXPTheme(b);
}

// The value is kept as given because the round trip through screen units may round it.
// nGetRetraitGaucheMemorise returns v itself, whereas nGetRetraitGauche converts back from the
// caption.
void CStyleListe::SetRetraitGauche(int v) {
    m_nRetraitGauche = v;
    const int nEcran = nConvertKVVersAPI(v);
    m_clLigne.m_clLibelleLigne.SetIndentation(nEcran);
    m_clLigne.m_clLibelleSelect.SetIndentation(nEcran);
}

// Reads the normal row caption alone, so an indent set directly on that caption shows up here and
// in the record, but not in m_nRetraitGauche.
int CStyleListe::nGetRetraitGauche() { return nConvertAPIVersKV(m_clLigne.m_clLibelleLigne.nGetIndentation()); }

int CStyleListe::nGetHauteurLigneListeOnly() const { return nConvertKVKMVersKV(m_clLigne.m_nHauteurLigne); }

void CStyleListe::SetHauteurLigneListeOnly(int h) {
    if (h < 1) h = 1;
    // Taken before the field is overwritten, since the control is told both heights.
    const int nAncienne = m_clLigne.m_nHauteurLigne;
    m_clLigne.m_nHauteurLigne = nConvertKVVersKVKM(h);
    // Both heights go from the stored units to screen units by the same path, so the new one
    // carries the rounding of storage instead of coming straight from h. The call is made even
    // when the height has not changed.
    _SignaleChangeHauteurLigne(nConvertKVVersAPI(nConvertKVKMVersKV(nAncienne)),
                               nConvertKVVersAPI(nConvertKVKMVersKV(m_clLigne.m_nHauteurLigne)));
}

void CStyleListe::_SignaleChangeHauteurLigne(int nAncienne, int nNouvelle) {
    CFenCommun* pcl = pclGetChamp();
    // An unbound style, a missing hook record and a null function pointer all end silently: the
    // new height is stored and nobody is told.
    if (!pcl || !kvliste::g_pstCrochetsListe || !kvliste::g_pstCrochetsListe->pfnChangeHauteurLigneDefaut) return;
    kvliste::g_pstCrochetsListe->pfnChangeHauteurLigneDefaut(pcl, nAncienne, nNouvelle);
}

// ---------------------------------------------------------------------------
// Binding and visits

void CStyleListe::Init(CFenCommun* pclChamp) {
    CStyle::Init(pclChamp);
    m_clStyleAscenseur.Init(pclChamp);
}

void CStyleListe::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreInterne);
    m_clStyleAscenseur.vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clBandeauSelection);
    piVisiteur->vVisiteCadre(&m_clBandeauSurvol);
    piVisiteur->vVisiteCadre(&m_clCadreFondLigne);
}

void CStyleListe::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    piVisiteur->vVisiteLibelle(&m_clLigne.m_clLibelleLigne);
    piVisiteur->vVisiteLibelle(&m_clLigne.m_clLibelleSelect);
}

// ---------------------------------------------------------------------------
// The record

void CStyleListe::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleListe::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

// Any change of order or width here must be matched in DeSerializePartieListe, which reads by
// position.
void CStyleListe::SerializePartieListe(CKVBuffer& clBuffer) const {
    clBuffer << nVERSION;
    clBuffer << m_clLigne.m_clLibelleLigne << m_clLigne.m_clLibelleSelect;
    clBuffer << m_clLigne.m_nHauteurLigne;
    clBuffer << m_clCadreInterne;
    clBuffer << m_clStyleAscenseur;
    // The position of the size word is remembered so that a zero can be written now and replaced
    // once the tail is complete.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    // The kind's own indent (the table's comes from another caption).
    clBuffer << static_cast<int32_t>(const_cast<CStyleListe*>(this)->nGetRetraitGauche());
    // The size counts its own word: 4 bytes for it and 4 for the indent give 8.
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

void CStyleListe::DeSerializePartieListe(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    // The word 1 is itself out of range, as is 103. Either one is given back to the buffer as the
    // start of the row caption.
    if (nVersion < nVERSION_MIN_LU || nVersion > nVERSION_MAX_LU) {
        // Not a version: the oldest form starts with that word.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        nVersion = 1;
    }
    DeserialiseLibelle(clBuffer, m_clLigne.m_clLibelleLigne);
    DeserialiseLibelle(clBuffer, m_clLigne.m_clLibelleSelect);
    // Written straight to the field, so loading a record does not tell the bound control of a new
    // height.
    m_clLigne.m_nHauteurLigne = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    kvliste::LitImbrique(clBuffer, [&] { clBuffer >> m_clCadreInterne; });
    if (nVersion == 1) {
        // The oldest form ends here without scroll-bar data, yet that style must still receive the
        // list's flag.
        SetUseXPTheme(m_bUseXPTheme);
        return;
    }
    kvliste::LitImbrique(clBuffer, [&] { clBuffer >> m_clStyleAscenseur; });
    // Comes after the scroll-bar record so that the list's flag has the last word over whatever
    // that read left.
    SetUseXPTheme(m_bUseXPTheme);
    if (nVersion == 2) return;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    // Versions 3 and 4 have a tail but no indent, so the current one stays. From 5 on the setter
    // is used, which also replaces the indents of the two captions just read.
    if (nVersion >= 5) SetRetraitGauche(static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut)));
    // The check starts from the offset of the size word, since the size includes that word.
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleListe& clStyle) {
    // The cast selects the base style's operator. Without it the expression would call this same
    // operator without end.
    clBuffer << static_cast<const CStyle&>(clStyle);
    clStyle.SerializePartieListe(clBuffer);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleListe& clStyle) {
    // The base must be read first: its record comes first in the buffer, and the list part then
    // applies m_bUseXPTheme as the base left it.
    clBuffer >> static_cast<CStyle&>(clStyle);
    clStyle.DeSerializePartieListe(clBuffer);
    return clBuffer;
}
