// The button style: defaults, the decoration and free placements made on
// demand, the captions of the four states, and the record in each of its
// layouts.
#include "gui/style/StyleBouton.h"

#include <algorithm>
#include <cstring>

#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/style/InfoPosLibreBtn.h"

// File-local helpers in a namespace of their own: the area is compiled in
// unity batches.
namespace kvstylebouton {

// Not owned: the setter stores only the address, so the record must stay alive for as long as it
// is installed. It is null until then, and SetAlignementPourRuban tests for that.
const CStyleBouton::STCrochetsBouton* g_pstCrochetsBouton = nullptr;

// The default layout of free positioning, for a button of 120 x 22: the
// icon at the left, centred vertically as the button grows; the caption
// beside it, growing with the button.
void PositionsLibresParDefaut(CCadre1EtatBtn& clCadre) {
    // Has to come first, since the two pointers are dereferenced on the next lines. Placements
    // that already exist are overwritten with the defaults.
    clCadre.CreeIPLN();
    CInfoPosLibreBtn& clIcone = *clCadre.pclGetPosLibreIcone();
    CInfoPosLibreBtn& clLibelle = *clCadre.pclGetPosLibreLibelle();
    const tagSIZE stRef{120, 22};
    // Assigning a fresh object first clears anchors, flags and rates left by an earlier placement
    // that the calls below would not touch.
    clIcone = CInfoPosLibreBtn();
    clIcone.vSetRect(tagRECT{5, 5, 21, 21});
    clIcone.vSetTailleBtnRefAncrage(stRef);
    clIcone.vSetFlagAutoResize(IPLN_DEPLACE_Y);
    clIcone.vSetTauxAncrageYBas(500);
    clLibelle = CInfoPosLibreBtn();
    // At the reference width of 120 the caption starts 3 after the icon's right edge (21 to 24),
    // is 74 wide and leaves 22 free on the right.
    clLibelle.vSetRect(tagRECT{24, 5, 98, 21});
    clLibelle.vSetTailleBtnRefAncrage(stRef);
    clLibelle.vSetFlagAutoResize(IPLN_ETIRE_HAUTEUR | IPLN_ETIRE_LARGEUR);
}

// The state of the record's seven-state numbering that a slot of the
// current layout goes to: 0 to 3 themselves, 4 to 6 none (false).
bool bEtatEnregistrement(int n, BOUTON_ETAT* pe) {
    // On false *pe is left as it was, so a caller must test the result before using the state.
    if (!bBoutonEtatEstvalide(n)) return false;
    *pe = static_cast<BOUTON_ETAT>(n);
    return true;
}

// Reads one pair of placements into the state frame (made when absent), or
// into scratch ones that are dropped.
void LitPositionsLibres(CKVBuffer& clBuffer, CCadre1EtatBtn* pclCadre) {
    // Both paths read exactly two placements, icon then caption. A dropped pair therefore moves
    // the reader as far as a kept one, and the next slot starts at the right offset.
    if (pclCadre) {
        pclCadre->CreeIPLN();
        pclCadre->pclGetPosLibreIcone()->DeserialiseIPLN(clBuffer);
        pclCadre->pclGetPosLibreLibelle()->DeserialiseIPLN(clBuffer);
        return;
    }
    CInfoPosLibreBtn cl;
    cl.DeserialiseIPLN(clBuffer);
    cl.DeserialiseIPLN(clBuffer);
}

}  // namespace kvstylebouton

void CStyleBouton::s_SetCrochetsBouton(const STCrochetsBouton* pst) { kvstylebouton::g_pstCrochetsBouton = pst; }

const CStyleBouton::STCrochetsBouton* CStyleBouton::s_pstGetCrochetsBouton() { return kvstylebouton::g_pstCrochetsBouton; }

// ---------------------------------------------------------------------------
// Life

CStyleBouton::CStyleBouton(IContextePolice* piContexte)
    : CStyle(piContexte),
      m_clCadreBouton(piContexte),
      m_pclStyleImageFond(new CStyleImageNew),
      m_pclStyleImage(new CStyleImageNew) {
    // The caption of the base's own frame is turned off because the button's captions live in the
    // state frames of m_clCadreBouton.
    m_clCadreLibelle.SetPresenceLibelle(0);
    m_clCadreLibelle.SetStyle(CADRE_FOND);
}

// The two image styles and the decoration are duplicated, not shared, so each style releases its
// own objects. The decoration may be absent and then stays absent. m_stVariante is not carried
// over: pclCreeVariante sets it on the copy.
CStyleBouton::CStyleBouton(const CStyleBouton& cl, STCopie st)
    : CStyle(cl, st),
      m_clCadreBouton(cl.m_clCadreBouton),
      m_pclStyleImageFond(new CStyleImageNew(*cl.m_pclStyleImageFond)),
      m_pclStyleImage(new CStyleImageNew(*cl.m_pclStyleImage)),
      m_ePosition(cl.m_ePosition),
      m_bAvecLibelle(cl.m_bAvecLibelle),
      m_bMarqueDefaut(cl.m_bMarqueDefaut),
      m_clCouleur1(cl.m_clCouleur1),
      m_bRetraitMarqueDefaut(cl.m_bRetraitMarqueDefaut),
      m_eModeEtirement(cl.m_eModeEtirement),
      m_pclDecor(cl.m_pclDecor ? new CDecor9Images(*cl.m_pclDecor) : nullptr),
      m_bImageACoteLibelle(cl.m_bImageACoteLibelle),
      m_nEcartImageLibelle(cl.m_nEcartImageLibelle),
      m_bPositionImageParEtat(cl.m_bPositionImageParEtat),
      m_clCouleur2(cl.m_clCouleur2),
      m_nValeurStockee(cl.m_nValeurStockee),
      m_nAlignementRuban(cl.m_nAlignementRuban),
      m_bPositionnementLibre(cl.m_bPositionnementLibre) {
    // Array members cannot be copied from another array in the initialiser list, hence the copies
    // in the body.
    std::copy(std::begin(cl.m_aeHImage), std::end(cl.m_aeHImage), std::begin(m_aeHImage));
    std::copy(std::begin(cl.m_aeVImage), std::end(cl.m_aeVImage), std::begin(m_aeVImage));
}

// Gives back the one reference the style holds on each object. Only the decoration is tested for
// null, as it is made on demand while both constructors create the two image styles.
CStyleBouton::~CStyleBouton() {
    if (m_pclDecor) m_pclDecor->nRelease();
    m_pclStyleImageFond->nRelease();
    m_pclStyleImage->nRelease();
}

// The pointer is lent: no reference is added, so it must not be released by the caller.
CStyleImage* CStyleBouton::pclGetStyleImageFond() const { return m_pclStyleImageFond; }

CStyleImage* CStyleBouton::pclGetStyleImage() const { return m_pclStyleImage; }

int CStyleBouton::vnGetTailleStylePourDump(unsigned nFlags) {
    // Bit 0 suppresses the object's own sizeof at this level. It is set for the base call because
    // sizeof(CStyleBouton) already includes the base part, which would otherwise be counted twice.
    int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(CStyleBouton));
    return n;
}

void CStyleBouton::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) piVisiteur->vVisiteCadre(&m_clCadreBouton.clGetCadreEtat(e));
}

void CStyleBouton::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) piVisiteur->vVisiteLibelle(m_clCadreBouton.pclGetLibelle(e));
}

void CStyleBouton::CopieFrom(const CStyleBouton& cl) {
    // Copying goes through the record in memory, so only what the record carries is copied. For
    // instance, a decoration kept while the mode is not ETIREMENT_BTN_9IMAGES is not transferred,
    // whereas the copy constructor duplicates it. A new persistent field must therefore be added
    // to both operators to be copied here.
    if (this == &cl) return;
    CKVBuffer b;
    b << cl;
    // Writing leaves the position at the end, so the reader has to be brought back to the start.
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    b >> *this;
}

// ---------------------------------------------------------------------------
// Sharing

CStyleBouton* CStyleBouton::s_pclModeleNeuf(void (*pfnInit)(CStyleBouton&)) {
    // The module's reference is given back when its statics go (the module
    // unloaded, or the program's end): buttons that outlive them hold
    // their own, and the last of them frees it.
    static CStyleBouton* const g_pcl = [pfnInit] {
        // Runs on the first call only. Later calls return the same style and ignore their pfnInit,
        // so a given model must always be requested with the same function.
        auto* pcl = new CStyleBouton(nullptr);
        if (pfnInit) pfnInit(*pcl);
        pcl->MarqueModeleNeuf();
        return pcl;
    }();
    // g_pcl has static storage, which lets the local destructor use it without a capture.
    static const struct CRendModele {
        ~CRendModele() { g_pcl->nRelease(); }
    } s_clRend;
    return g_pcl;
}

// Linear search by key, null when no variant matches. The cast requires the list to hold button
// styles, which is the type _vpclCopie creates.
CStyleBouton* CStyleBouton::pclChercheVariante(const STVariante& st) const {
    for (CStyle* pcl : tabGetVariantes()) {
        auto* pclBouton = static_cast<CStyleBouton*>(pcl);
        if (pclBouton->m_stVariante == st) return pclBouton;
    }
    return nullptr;
}

// Does not look for an existing variant with the same key, so call pclChercheVariante first to
// avoid a duplicate. The key is written after the copy because the copy constructor leaves it out.
CStyleBouton* CStyleBouton::pclCreeVariante(const STVariante& st) {
    auto* pcl = static_cast<CStyleBouton*>(CStyle::pclCreeVariante());
    pcl->m_stVariante = st;
    return pcl;
}

CStyle* CStyleBouton::_vpclCopie() const { return new CStyleBouton(*this, STCopie{}); }

// ---------------------------------------------------------------------------
// Stretch mode and decoration

void CStyleBouton::SetModeEtirement(EModeEtirementBtn e) {
    // Leaving the nine-image mode keeps the decoration, so coming back to it finds the earlier
    // settings.
    m_eModeEtirement = e;
    if (e == ETIREMENT_BTN_9IMAGES) CreeDessinageur9ImagesSiInexistant();
}

void CStyleBouton::CreeDessinageur9ImagesSiInexistant() {
    // An existing decoration keeps its settings; the defaults below apply only to a new one. This
    // makes the call harmless to repeat from the setter, the query and both record operators.
    if (m_pclDecor) return;
    m_pclDecor = new CDecor9Images;
    m_pclDecor->SetZoneDecoupage(tagRECT{10, 8, 10, 8});
    m_pclDecor->SetLargeurRepete(true);
    m_pclDecor->SetHauteurRepete(false);
    m_pclDecor->SetCentreRepete(false);
    m_pclDecor->SetModeTransparence(IMG_TRANSPARENCE_MAGENTA);
}

// Creates the decoration whatever the stretch mode, and does not change that mode. The returned
// interface is borrowed and is valid only while the style keeps its decoration.
IDecor9Images* CStyleBouton::piGet9Images() {
    CreeDessinageur9ImagesSiInexistant();
    // The query's reference is given back: the decoration lives with the style.
    auto* pi = static_cast<IDecor9Images*>(m_pclDecor->pIQueryInterface());
    m_pclDecor->nRelease();
    return pi;
}

// ---------------------------------------------------------------------------
// Captions of the four states

void CStyleBouton::SetRetraitGauche(int v) {
    // The indent is converted once and stored in API units in each state's caption. The getter can
    // then read the normal state alone and convert back.
    const int n = nConvertKVVersAPI(v);
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) m_clCadreBouton.pclGetLibelle(e)->SetIndentation(n);
}

int CStyleBouton::nGetRetraitGauche() const {
    return nConvertAPIVersKV(m_clCadreBouton.pclGetLibelleConst(BOUTON_NORMAL)->nGetIndentation());
}

void CStyleBouton::SetGereEtcommercial(int b) {
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) m_clCadreBouton.pclGetLibelle(e)->SetGereEtCommercial(b != 0);
}

// ---------------------------------------------------------------------------
// Image position per state

void CStyleBouton::SetPositionImage(EHAlign eH, EVAlign eV) {
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) SetPositionImageEtat(e, eH, eV);
}

void CStyleBouton::SetPositionImageEtat(int eEtat, EHAlign eH, EVAlign eV) {
    // An invalid state is ignored, which protects the two arrays from an out-of-range index.
    if (!bBoutonEtatEstvalide(eEtat)) return;
    m_aeHImage[eEtat] = eH;
    m_aeVImage[eEtat] = eV;
}

void CStyleBouton::GetPositionImageEtat(int eEtat, EHAlign* peH, EVAlign* peV) const {
    // For an invalid state the outputs are left untouched, so the caller should initialise them.
    // Either pointer may be null when only one axis is wanted.
    if (!bBoutonEtatEstvalide(eEtat)) return;
    if (peH) *peH = m_aeHImage[eEtat];
    if (peV) *peV = m_aeVImage[eEtat];
}

// ---------------------------------------------------------------------------
// Ribbon alignment

void CStyleBouton::SetAlignementPourRuban(int n) {
    // An unchanged value does not notify the control. The new value is stored before the call, so
    // a callback that reads the style back sees it. Reading a record writes the member directly
    // and notifies nothing.
    if (n == m_nAlignementRuban) return;
    m_nAlignementRuban = n;
    CFenCommun* pclChamp = pclGetChamp();
    if (pclChamp && kvstylebouton::g_pstCrochetsBouton && kvstylebouton::g_pstCrochetsBouton->pfnAlignementRubanChange)
        kvstylebouton::g_pstCrochetsBouton->pfnAlignementRubanChange(pclChamp, n);
}

// ---------------------------------------------------------------------------
// Free positioning

void CStyleBouton::SetPositonnmentLibre(int b) {
    // Setting the same value again keeps placements already edited, while switching on replaces
    // those of all four states with the defaults. Switching off keeps them in memory. The record
    // reader assigns the member directly, so the defaults never replace what it reads.
    if (b == m_bPositionnementLibre) return;
    m_bPositionnementLibre = b;
    if (!b) return;
    for (int e = 0; e < NB_BOUTON_ETAT; ++e) kvstylebouton::PositionsLibresParDefaut(m_clCadreBouton.clGetCadreEtat(e));
}

IInfoPosLibreBtn* CStyleBouton::piGetPosLibreIcone(int eEtat) {
    // Null only for an invalid state. Otherwise the placement is created if needed, without
    // switching free positioning on.
    if (!bBoutonEtatEstvalide(eEtat)) return nullptr;
    CCadre1EtatBtn& cl = m_clCadreBouton.clGetCadreEtat(eEtat);
    cl.CreeIPLN();
    return cl.pclGetPosLibreIcone();
}

IInfoPosLibreBtn* CStyleBouton::piGetPosLibreLibelle(int eEtat) {
    if (!bBoutonEtatEstvalide(eEtat)) return nullptr;
    CCadre1EtatBtn& cl = m_clCadreBouton.clGetCadreEtat(eEtat);
    cl.CreeIPLN();
    return cl.pclGetPosLibreLibelle();
}

bool CStyleBouton::bAvecAncrageTailleSurIcone() const {
    // Const, so it tests the placement without creating it; none means false. Only the normal
    // state is consulted, and one stretch flag, height or width, is enough.
    const CInfoPosLibreBtn* pcl = m_clCadreBouton.clGetCadreEtat(BOUTON_NORMAL).pclGetPosLibreIcone();
    return pcl && (pcl->vnGetFlagAutoResize() & (IPLN_ETIRE_HAUTEUR | IPLN_ETIRE_LARGEUR)) != 0;
}

// ---------------------------------------------------------------------------
// The record

void CStyleBouton::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleBouton::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& b, const CStyleBouton& s) {
    // This mode is written three times: in bit 1 of the flags, in the word after the normal
    // state's image position, and in the full mode word. The reader picks one according to the
    // version.
    const bool bMode2 = s.m_eModeEtirement == ETIREMENT_BTN_2;
    b << CStyleBouton::nVERSION << uint32_t(1);
    b << static_cast<int32_t>(s.m_ePosition) << s.m_bAvecLibelle << uint32_t(1);
    b << *s.m_pclStyleImageFond << *s.m_pclStyleImage;
    b << s.m_bMarqueDefaut << s.m_bRetraitMarqueDefaut;
    b << s.m_clCadreBouton;
    b << s.m_clCouleur1.nGetValeur();
    // With the theme on, mode ETIREMENT_BTN_2 and the image beside the caption, the word is 1 + 2
    // + 4 = 7. The reader takes the same bits apart.
    const uint32_t dwFlags = (s.bGetUseXPTheme() ? 1u : 0u) | (bMode2 ? 2u : 0u) | (s.m_bImageACoteLibelle ? 4u : 0u);
    b << dwFlags;
    // Offset of the size word itself, whose 0 is a placeholder until the end of the record is
    // known.
    const size_t nDebutTaille = b.nGetOffset();
    b << uint32_t(0);
    b << s.m_bPositionImageParEtat;
    b << static_cast<int32_t>(s.m_aeHImage[0]) << static_cast<int32_t>(s.m_aeVImage[0]);
    b << uint32_t(bMode2 ? 1 : 0);
    // States 1 to 6 of the seven-state layout; 4 to 6 repeat the normal state.
    for (int n = 1; n < CStyleBouton::nNB_ETAT_ENREGISTREMENT; ++n) {
        // For n = 2 the pair of state 2 is written; for n = 5, not a valid state, that of state 0.
        // Six pairs go out in every case, as the reader expects.
        const int e = bBoutonEtatEstvalide(n) ? n : 0;
        b << static_cast<int32_t>(s.m_aeHImage[e]) << static_cast<int32_t>(s.m_aeVImage[e]);
    }
    b << uint32_t(0) << uint32_t(0) << uint32_t(0);
    b << s.m_sNom;
    b << static_cast<int32_t>(s.m_eModeEtirement);
    if (s.m_eModeEtirement == ETIREMENT_BTN_9IMAGES) {
        // A mode set without the setter still writes a decoration.
        const_cast<CStyleBouton&>(s).CreeDessinageur9ImagesSiInexistant();
        b << *s.m_pclDecor;
    }
    b << static_cast<int32_t>(s.nGetRetraitGauche());
    b << s.m_clCouleur2.nGetValeur() << s.m_nValeurStockee;
    b << s.m_nAlignementRuban << s.m_bPositionnementLibre;
    if (s.m_bPositionnementLibre) {
        // Stands in for a state whose placement was never created, so the block holds seven icon
        // and caption pairs whatever the frames contain.
        const CInfoPosLibreBtn clDefaut;
        for (int n = 0; n < CStyleBouton::nNB_ETAT_ENREGISTREMENT; ++n) {
            const CCadre1EtatBtn& c = s.m_clCadreBouton.clGetCadreEtat(bBoutonEtatEstvalide(n) ? n : 0);
            (c.pclGetPosLibreIcone() ? *c.pclGetPosLibreIcone() : clDefaut).SerialiseIPLN(b);
            (c.pclGetPosLibreLibelle() ? *c.pclGetPosLibreLibelle() : clDefaut).SerialiseIPLN(b);
        }
    }
    const size_t nFin = b.nGetOffset();
    // The size counts from its own word: a word at offset 200 and an end at 520 give 320. Fields
    // added to the record must be written before this line.
    b.SetNombreElement(nDebutTaille, static_cast<uint32_t>(nFin - nDebutTaille));
    return b;
}

CKVBuffer& operator>>(CKVBuffer& b, CStyleBouton& s) {
    const size_t nDebut = b.nGetOffset();
    auto Mot = [&] { return kvstyle::nLitMot(b, nDebut); };
    auto Entier = [&] { return static_cast<int32_t>(kvstyle::nLitMot(b, nDebut)); };
    // Reset before anything nested is read, so the mode of an earlier record cannot reach the
    // fonts of this one.
    s.m_nModeUniteDemiKM = CStyle::nMODE_UNITE_NON_LU;

    const uint32_t nMot = Mot();
    // Any first word up to nVERSION_SANS_MOT is treated as that one layout, which has no reserved
    // word after it. The word is unsigned, so a negative value becomes very large and is refused
    // below.
    const uint32_t v = nMot <= CStyleBouton::nVERSION_SANS_MOT ? CStyleBouton::nVERSION_SANS_MOT : nMot;
    try {
        if (nMot > CStyleBouton::nVERSION_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
        if (v > CStyleBouton::nVERSION_SANS_MOT) Mot();  // 1
        s.m_ePosition = static_cast<CStyleBouton::POSITION>(Entier());
        s.m_bAvecLibelle = Entier();
        Mot();  // 1
        b >> *s.m_pclStyleImageFond;
        b >> *s.m_pclStyleImage;
        s.m_bMarqueDefaut = Entier();
        s.m_bRetraitMarqueDefaut = Entier();
        s.m_clCadreBouton.DeserialiseCadreBtn(b, static_cast<int>(v), s);
        // Up to 271 the default look's caption is a copy of the normal one,
        // and a caption's copy does not carry the record's font-unit mode.
        if (v < 272)
            s.m_clCadreBouton.pclGetLibelle(BOUTON_DEFAUT)->clGetPolice().SetUnitDemiKMDeserial(s.m_nModeUniteDemiKM);
        // These layouts end here, before the size word, so there is no tail to check. The mode and
        // free positioning are reset because a reused style could still hold other values.
        if (v <= 256) {
            s.m_eModeEtirement = ETIREMENT_BTN_AUCUN;
            s.m_bPositionnementLibre = 0;
            return b;
        }
        s.m_clCouleur1 = CCouleur(Mot());
        if (v == 257) return b;
        const uint32_t dwFlags = Mot();
        s.m_bUseXPTheme = static_cast<int32_t>(dwFlags & 1);
        s.m_bImageACoteLibelle = static_cast<int32_t>((dwFlags >> 2) & 1);
        const auto eModeBit1 = static_cast<EModeEtirementBtn>((dwFlags >> 1) & 1);
        if (v == 258) {
            s.m_eModeEtirement = eModeBit1;
            s.m_bPositionnementLibre = 0;
            return b;
        }

        // Taken before the size word is read, to match the writer, which counts that word in the
        // size.
        const size_t nDebutTaille = b.nGetOffset();
        const uint32_t nTaille = Mot();
        s.m_bPositionImageParEtat = Entier();
        s.m_aeHImage[0] = static_cast<EHAlign>(Entier());
        s.m_aeVImage[0] = static_cast<EVAlign>(Entier());
        const uint32_t dwMode2 = v >= 260 ? Mot() : 0;
        // Versions 259 to 261 store a single position, which is given to all the states.
        if (v <= 261) {
            for (int e = 1; e < NB_BOUTON_ETAT; ++e) s.m_aeHImage[e] = s.m_aeHImage[0], s.m_aeVImage[e] = s.m_aeVImage[0];
        } else {
            // States 1 to 6: up to 271 in the older numbering (2 and 4 kept,
            // the default look then the normal state's), from 272 the states
            // themselves (4 to 6 unused).
            for (int n = 1; n < CStyleBouton::nNB_ETAT_ENREGISTREMENT; ++n) {
                // The pair is read before deciding whether to keep it: a skipped slot still
                // occupies two words. In version 272, slot 2 goes to state 2 and slot 5 is read
                // and dropped.
                const auto eH = static_cast<EHAlign>(Entier());
                const auto eV = static_cast<EVAlign>(Entier());
                BOUTON_ETAT e = BOUTON_NORMAL;
                const bool bGarde = v >= 272 ? kvstylebouton::bEtatEnregistrement(n, &e) : bEtat20Vers21(n, &e);
                if (bGarde) s.m_aeHImage[e] = eH, s.m_aeVImage[e] = eV;
            }
            if (v < 272) s.m_aeHImage[BOUTON_DEFAUT] = s.m_aeHImage[0], s.m_aeVImage[BOUTON_DEFAUT] = s.m_aeVImage[0];
            // The three zero words of the writer: the first exists from 263, the other two from
            // 264.
            if (v >= 263) Mot();
            if (v >= 264) Mot(), Mot();
        }
        if (v >= 265) kvstyle::LitTexte(b, nDebut, s.m_sNom);
        if (v <= 265) {
            // A non-zero separate word wins over the flag bit. Version 259 has no such word, so
            // dwMode2 is 0 and the bit decides.
            s.m_eModeEtirement = dwMode2 ? ETIREMENT_BTN_2 : eModeBit1;
            s.m_bPositionnementLibre = 0;
        } else {
            s.m_eModeEtirement = static_cast<EModeEtirementBtn>(Entier());
            if (s.m_eModeEtirement == ETIREMENT_BTN_9IMAGES) {
                // The mode was assigned without its setter, so the decoration has to be created
                // here before it is read into. An existing one is reused.
                s.CreeDessinageur9ImagesSiInexistant();
                b >> *s.m_pclDecor;
            }
            // Applied after the state frames have been read, because it writes the indent into
            // their captions.
            if (v >= 267) s.SetRetraitGauche(Entier());
            if (v >= 268) {
                s.m_clCouleur2 = CCouleur(Mot());
                s.m_nValeurStockee = Entier();
            }
            if (v >= 269) s.m_nAlignementRuban = Entier();
            if (v >= 270) {
                s.m_bPositionnementLibre = Entier();
                if (s.m_bPositionnementLibre && v == 270) {
                    // One pair of an unfinished layout: dropped.
                    kvstylebouton::LitPositionsLibres(b, nullptr);
                    s.m_bPositionnementLibre = 0;
                } else if (s.m_bPositionnementLibre) {
                    for (int n = 0; n < CStyleBouton::nNB_ETAT_ENREGISTREMENT; ++n) {
                        BOUTON_ETAT e = BOUTON_NORMAL;
                        const bool bGarde = v >= 272 ? kvstylebouton::bEtatEnregistrement(n, &e) : bEtat20Vers21(n, &e);
                        kvstylebouton::LitPositionsLibres(b, bGarde ? &s.m_clCadreBouton.clGetCadreEtat(e) : nullptr);
                    }
                    // The older numbering has no slot for the default look, so it takes the normal
                    // state's placements. This must follow the loop, which is what fills the
                    // normal state.
                    if (v == 271) {
                        CCadreBouton& c = s.m_clCadreBouton;
                        c.clGetCadreEtat(BOUTON_DEFAUT).CopieIPLNFrom(&c.clGetCadreEtat(BOUTON_NORMAL));
                    }
                }
            }
        }
        // Has to follow the last field read, since it checks the size against the position
        // reached. The early returns above bypass it because their layouts have no size word.
        kvstyle::VerifTaille(b, nDebutTaille, nTaille);
    } catch (const CXError&) {
        // Whatever failed, a refused version included, the reader ends at
        // the buffer's end: nothing after it is read as this record, and a
        // record nesting this one (the looper's) stops there too.
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        // The same exception goes on to the caller. Fields read before the failure keep their new
        // values: nothing is rolled back.
        throw;
    }
    return b;
}
