// The calendar style (defaults, copy, visit and record) and the readers of
// the style records of the agenda, planning and Gantt controls.
#include "gui/style/StyleCalendrier.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Null until a hook is installed. A single pointer serves every calendar style in the process, so
// installing one changes how all later records are read.
CStyleCalendrier::PFN_MODE_MIGRE g_pfnModeMigre = nullptr;

// The pointer is tested first, so a process without a hook answers false instead of calling
// through null.
bool bModeMigreVersNouveau() { return g_pfnModeMigre && g_pfnModeMigre(); }

// The tail of a dropped record: u32 ignored, u32 size from its own start,
// the tail skipped.
void SauteQueueDansLeVide(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    kvstyle::nLitMot(clBuffer, nDebut);
    // The offset is taken between the two words because the size counts from its own first byte.
    // With the size word at offset 100 and holding 12, the tail ends at 112, 8 bytes after that
    // word.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    // A size of 0 states no length, so the reader simply stays behind the size word.
    if (nTaille != 0) kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}

// Both alignment bits are kept together because the defaults and the reader of older records must
// impose the same pair on the weekday-names frame.
constexpr uint32_t nSURCHARGE_ALIGNEMENTS = SURCHARGE_VALIGN | SURCHARGE_HALIGN;

}  // namespace

// Passing null removes the hook, which brings back the not-migrating answer.
void CStyleCalendrier::s_SetModeMigreVersNouveau(PFN_MODE_MIGRE pfn) { g_pfnModeMigre = pfn; }

CStyleCalendrier::PFN_MODE_MIGRE CStyleCalendrier::s_pfnGetModeMigreVersNouveau() { return g_pfnModeMigre; }

// ---------------------------------------------------------------------------
// Life

CStyleCalendrier::CStyleCalendrier(IContextePolice* piContexte)
    : CStyle(piContexte),
      m_clJour(piContexte),
      m_clLigneImpaire(piContexte),
      m_clLignePaire(piContexte),
      m_clSamedi(piContexte),
      m_clDimanche(piContexte),
      m_clFerie(piContexte),
      m_clHorsBorne(piContexte),
      m_clAutreMois(piContexte),
      m_clAujourdhui(piContexte),
      m_clSelection(piContexte),
      m_clBoutonAujourdhui(piContexte),
      m_clNomJour(piContexte),
      m_clTitre(piContexte),
      m_clBoutonParcourt(piContexte),
      m_apclCadres{&m_clJour,       &m_clLigneImpaire, &m_clLignePaire, &m_clSamedi,
                   &m_clDimanche,   &m_clFerie,        &m_clHorsBorne,  &m_clAutreMois,
                   &m_clAujourdhui, &m_clSelection,    &m_clBoutonAujourdhui, &m_clNomJour,
                   &m_clTitre} {
    // The pointer array is filled by now, and _InitDefauts loops over it. Its order has to follow
    // ECadreJour, since clGetCadreJour indexes it with that enum. The pointers aim into this very
    // object, so a member-wise copy would leave a style pointing at another one's frames.
    _InitDefauts();
}

CStyleCalendrier::~CStyleCalendrier() = default;

void CStyleCalendrier::_InitDefauts() {
    const CCouleur clLigne(0xFFE7D7u), clGrisBleu(0xC8D0D4u), clVertPale(0xACFFD9u);
    m_clCadreLibelle.SetStyle(CADRE_LIGNE);
    m_clCadreLibelle.SetCouleurFond(CCouleur(0xF0F0F0u));

    m_clJour.SetStyle(CADRE_LIGNE);
    m_clJour.SetCouleur(clLigne);
    m_clJour.clGetLibelle().SetCouleur(CCouleur::Noir);

    m_clLigneImpaire.SetCouleurFond(clGrisBleu);
    // The even rows take a lighter shade computed from the odd rows' colour, so a change of that
    // one constant moves both.
    m_clLignePaire.SetCouleurFond(clGrisBleu.clPlusClair());
    m_clDimanche.SetCouleurFond(clVertPale);
    m_clFerie.SetCouleurFond(clVertPale);

    m_clHorsBorne.SetCouleurFond(CCouleur::Blanc);
    m_clHorsBorne.clGetLibelle().SetCouleur(CCouleur::Gris);
    m_clHorsBorne.clGetLibelle().clGetPolice().SetItalique(true);
    // The italic is set in the font, then declared as an override in a separate step. The frame
    // styles of today and of the selection are declared in the same way with SURCHARGE_CADRE.
    m_clHorsBorne.SetSurcharge(SURCHARGE_ITALIQUE, 1);

    m_clAutreMois.SetCouleurFond(clLigne);
    m_clAutreMois.clGetLibelle().SetCouleur(CCouleur::Gris);

    m_clAujourdhui.SetStyle(CADRE_LIGNE);
    m_clAujourdhui.SetCouleurs(CCouleur::Rouge, CCouleur::Rouge);
    m_clAujourdhui.SetSurcharge(SURCHARGE_CADRE, 1);

    m_clSelection.SetCouleur(clLigne);
    m_clSelection.SetCouleurFond(CCouleur(0x6A240Au));
    m_clSelection.SetStyle(CADRE_LIGNE);
    m_clSelection.SetSurcharge(SURCHARGE_CADRE, 1);
    m_clSelection.clGetLibelle().SetCouleur(CCouleur::Blanc);

    m_clBoutonAujourdhui.SetStyle(CADRE_SURVOL);
    m_clBoutonAujourdhui.SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);
    m_clBoutonAujourdhui.SetSurcharge(SURCHARGE_CADRE | SURCHARGE_VALIGN | SURCHARGE_HALIGN, 1);

    m_clNomJour.SetStyle(static_cast<STYLE_CADRE>(13));
    m_clNomJour.SetCouleurs(clLigne, clLigne);
    m_clNomJour.clGetLibelle().SetCouleur(CCouleur::Noir);
    m_clNomJour.SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);
    m_clNomJour.SetSurcharge(nSURCHARGE_ALIGNEMENTS, 1);

    m_clBoutonParcourt.SetStyle(CADRE_SURVOL);
    m_clBoutonParcourt.SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);

    // Every caption inside its frame, the title's excepted.
    for (int i = 0; i < CADRE_TITRE; ++i) m_apclCadres[i]->SetPosLibelle(POSLIB_INTERIEUR);
    // This frame is not in m_apclCadres, so the loop above, which covers indices 0 to 11, does not
    // reach it.
    m_clBoutonParcourt.SetPosLibelle(POSLIB_INTERIEUR);

    // The two image styles are neither in the record nor in CopieFrom, so these modes hold until a
    // caller changes them through the getters.
    m_clStyleImageBouton.SetMode(static_cast<eIMG_MODE>(2));
    m_clStyleImageFond.SetMode(static_cast<eIMG_MODE>(6));
}

void CStyleCalendrier::CopieFrom(const CStyleCalendrier& cl) {
    if (this == &cl) return;
    // Each array points at its own object's frames, so the contents are copied frame by frame and
    // the pointers themselves stay as they are.
    for (int i = 0; i < NB_CADRE_JOUR; ++i) m_apclCadres[i]->CopieFrom(cl.m_apclCadres[i]);
    m_clBoutonParcourt.CopieFrom(&cl.m_clBoutonParcourt);
    m_sImageSuivant = cl.pszGetImageSuivant();
    m_sImagePrecedent = cl.pszGetImagePrecedent();
}

void CStyleCalendrier::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    // The test precedes the base call, so the base is not handed a null visitor either.
    if (!piVisiteur) return;
    CStyle::vVisiteToutCadre(piVisiteur);
    for (CCadreLibelleAvecSurcharge* pcl : m_apclCadres) piVisiteur->vVisiteCadre(pcl);
    piVisiteur->vVisiteCadre(&m_clBoutonParcourt);
}

// ---------------------------------------------------------------------------
// The record

void CStyleCalendrier::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleCalendrier::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleCalendrier& s) {
    clBuffer << static_cast<const CStyle&>(s);
    clBuffer << CStyleCalendrier::nVERSION;
    // The place of the size word is remembered because the size is known only once everything has
    // been written.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    // This is the order of the record, not of ECadreJour: selection and today come second and
    // third. The list in the reading operator must stay identical, as nothing in the record names
    // the frames.
    for (const CCadreLibelleAvecSurcharge* pcl : {&s.m_clJour, &s.m_clSelection, &s.m_clAujourdhui, &s.m_clSamedi,
                                                  &s.m_clDimanche, &s.m_clHorsBorne, &s.m_clAutreMois,
                                                  &s.m_clLigneImpaire, &s.m_clLignePaire})
        clBuffer << *pcl;
    clBuffer << s.m_clTitre.clGetLibelle();
    // The cast selects the base-class operator, which writes the shorter caption frame that the
    // reader expects at this place. The overrides of this frame travel in the full copy near the
    // end.
    clBuffer << static_cast<const CCadreLibelle&>(s.m_clNomJour);
    clBuffer << s.m_clBoutonParcourt;
    clBuffer << static_cast<const CCadreLibelle&>(s.m_clBoutonAujourdhui);
    clBuffer << s.m_clFerie;
    clBuffer << s.m_sImageSuivant << s.m_sImagePrecedent;
    clBuffer << uint32_t(0);  // reserved
    clBuffer << CCouleur(CStyleCalendrier::nCOULEUR_RESERVEE);
    clBuffer << s.m_clBoutonAujourdhui << s.m_clNomJour << s.m_clTitre;
    // The size includes its own word: a size word at offset 200 and an end at 900 give 700.
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleCalendrier& s) {
    clBuffer >> static_cast<CStyle&>(s);
    const size_t nDebut = clBuffer.nGetOffset();
    const uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    for (CCadreLibelleAvecSurcharge* pcl : {&s.m_clJour, &s.m_clSelection, &s.m_clAujourdhui, &s.m_clSamedi,
                                            &s.m_clDimanche, &s.m_clHorsBorne, &s.m_clAutreMois,
                                            &s.m_clLigneImpaire, &s.m_clLignePaire})
        s.DeserialiseCadreLibelleAvecSurcharge(clBuffer, *pcl);

    // The title, weekday-names and Today-button parts of the older layout:
    // kept up to 13105 unless the application migrates (the full frames
    // that newer records carry further on replace them anyway).
    const bool bPartiesAnciennes = nVersion <= 13105 && !bModeMigreVersNouveau();
    IContextePolice* piContexte = s.piGetContextePolice();
    if (bPartiesAnciennes) {
        s.DeserialiseLibelle(clBuffer, s.m_clTitre.clGetLibelle());
    } else {
        // A dropped part must still be read in full, since that is what moves the reader to the
        // next field. The title then keeps what it held before, unless a full frame follows.
        CLibelle clJete(piContexte);
        s.DeserialiseLibelle(clBuffer, clJete);
    }
    // Reads one old caption frame into its target or into a throwaway. The calls below must keep
    // the order of the record: weekday names, navigation button, Today button.
    auto litCadreLibelle = [&](CCadreLibelle& clCible) {
        if (bPartiesAnciennes) {
            s.DeserialiseCadreLibelle(clBuffer, clCible);
        } else {
            CCadreLibelle clJete(piContexte);
            s.DeserialiseCadreLibelle(clBuffer, clJete);
        }
    };
    litCadreLibelle(s.m_clNomJour);
    // The navigation frame has no full copy further on, so it is read into place whatever the
    // version or migration state.
    s.DeserialiseCadreLibelle(clBuffer, s.m_clBoutonParcourt);
    litCadreLibelle(s.m_clBoutonAujourdhui);

    // Each test names the last version without the field. A 13103 record gives the holiday frame
    // and the images but stops before the reserved words; skipped fields keep their current
    // values.
    if (nVersion > 13101) s.DeserialiseCadreLibelleAvecSurcharge(clBuffer, s.m_clFerie);
    if (nVersion > 13102) {
        kvstyle::LitTexte(clBuffer, nDebut, s.m_sImageSuivant);
        kvstyle::LitTexte(clBuffer, nDebut, s.m_sImagePrecedent);
    }
    if (nVersion > 13103) {
        kvstyle::nLitMot(clBuffer, nDebut);  // reserved
        kvstyle::nLitMot(clBuffer, nDebut);  // reserved colour
    }
    if (nVersion > 13104) {
        // A 13105 record read outside migration has filled these frames from the old parts
        // already; the full frames read here come last and win.
        s.DeserialiseCadreLibelleAvecSurcharge(clBuffer, s.m_clBoutonAujourdhui);
        s.DeserialiseCadreLibelleAvecSurcharge(clBuffer, s.m_clNomJour);
        s.DeserialiseCadreLibelleAvecSurcharge(clBuffer, s.m_clTitre);
    }
    if (nTaille != 0) kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    // This comes after the full weekday-names frame is read, because versions 13105 and 13106
    // carry that frame and its overrides would otherwise have the last word.
    if (nVersion <= 13106) s.m_clNomJour.SetSurcharge(nSURCHARGE_ALIGNEMENTS, 1);
    return clBuffer;
}

// ---------------------------------------------------------------------------
// Records of absent control kinds

void _DeSerializeStyleAgendaDansLeVide(CKVBuffer& clBuffer) {
    {
        // A temporary style on no font context takes in the record, and is destroyed before the
        // tail is skipped.
        CStyleCalendrier clCalendrier(nullptr);
        clCalendrier.DeSerialize(clBuffer);
    }
    SauteQueueDansLeVide(clBuffer);
}

void _DeSerializeStylePlanningDansLeVide(CKVBuffer& clBuffer) {
    _DeSerializeStyleAgendaDansLeVide(clBuffer);
    SauteQueueDansLeVide(clBuffer);
}

void DeSerializeStlyeGanttDansLeVide(CKVBuffer& clBuffer) {
    // In total this consumes one calendar record and three tails in a row: the agenda's, the
    // planning's and the Gantt's own.
    _DeSerializeStylePlanningDansLeVide(clBuffer);
    SauteQueueDansLeVide(clBuffer);
}
