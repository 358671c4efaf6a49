// The charts module's information record: its messages, its error table,
// its name and version.
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"
#include "charts/entree/ModuleGRF.h"

// Written by the message packer from charts/messages.txt and the base
// library's messages.
extern const STMessageTable gstMessageTable6;

bool bGetResAnsi6(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable6, pstRes); }

namespace {
// Module error number, message (of the same number), detail id, level: the
// errors of the chart functions are not fatal, nor are the warnings.
constexpr uint32_t kNIVEAU = 2;
const STErrorDef gstErrorDef6[] = {
    {GRFERR_DESTINATION, GRFERR_DESTINATION, 0, kNIVEAU},
    {GRFERR_PARAMETRE, GRFERR_PARAMETRE, 0, kNIVEAU},
    {GRFERR_REFUS_SERIES, GRFERR_REFUS_SERIES, 0, kNIVEAU},
    {GRFERR_GRAPHE_INCONNU, GRFERR_GRAPHE_INCONNU, 0, kNIVEAU},
    {GRFERR_POLICE_INCONNUE, GRFERR_POLICE_INCONNUE, 0, kNIVEAU},
    {GRFERR_BULLE, GRFERR_BULLE, 0, kNIVEAU},
    {GRFERR_EPAISSEUR, GRFERR_EPAISSEUR, 0, kNIVEAU},
    {GRFERR_SOURCE_SANS_VM, GRFERR_SOURCE_SANS_VM, 0, kNIVEAU},
    {GRFERR_POINT_SANS_VALEUR, GRFERR_POINT_SANS_VALEUR, 0, kNIVEAU},
    {GRFERR_PROPRIETE_SERIE, GRFERR_PROPRIETE_SERIE, 0, kNIVEAU},
    {GRFERR_SUPERPOSITION, GRFERR_SUPERPOSITION, 0, kNIVEAU},
    {GRFERR_LIEN_FORT, GRFERR_LIEN_FORT, 0, kNIVEAU},
    {GRFERR_INFO_SANS_RECHERCHE, GRFERR_INFO_SANS_RECHERCHE, 0, kNIVEAU},
    {GRFERR_INFO_INDISPONIBLE, GRFERR_INFO_INDISPONIBLE, 0, kNIVEAU},
    {GRFERR_ELEMENT, GRFERR_ELEMENT, 0, kNIVEAU},
    {GRFERR_PEINTRE, GRFERR_PEINTRE, 0, kNIVEAU},
    {GRFERR_TYPE_SURFACE, GRFERR_TYPE_SURFACE, 0, kNIVEAU},
    {GRFERR_SUPPRIME_SERIE, GRFERR_SUPPRIME_SERIE, 0, kNIVEAU},
    {GRFWRN_MARGE, GRFWRN_MARGE, 0, kNIVEAU},
    {GRFWRN_PAS_X, GRFWRN_PAS_X, 0, kNIVEAU},
    {GRFWRN_PAS_Y, GRFWRN_PAS_Y, 0, kNIVEAU},
    {GRFWRN_DESSIN_REFUSE, GRFWRN_DESSIN_REFUSE, 0, kNIVEAU},
    {GRFWRN_VALEUR_NEGATIVE, GRFWRN_VALEUR_NEGATIVE, 0, kNIVEAU},
    {GRFWRN_TRAIT, GRFWRN_TRAIT, 0, kNIVEAU},
    {GRFWRN_CARRE_LEGENDE, GRFWRN_CARRE_LEGENDE, 0, kNIVEAU},
    {GRFWRN_DEGRADE, GRFWRN_DEGRADE, 0, kNIVEAU},
    // Warnings of the flat pie.
    {GRFWRN_LABELS_AUTOUR, GRFWRN_LABELS_AUTOUR, 0, kNIVEAU},
    {GRFWRN_LABELS_CHEVAUCHES, GRFWRN_LABELS_CHEVAUCHES, 0, kNIVEAU},
    {GRFWRN_RELIEF, GRFWRN_RELIEF, 0, kNIVEAU},
    {GRFWRN_GRAPHE_CREE, GRFWRN_GRAPHE_CREE, 0, kNIVEAU},
    {GRFERR_NON_DISPONIBLE, GRFERR_NON_DISPONIBLE, 0, kNIVEAU},
};
}  // namespace

const _stMyModuleInfo gstMyModuleInfo6 = {
    bGetResAnsi6, nullptr, 0, gstErrorDef6, sizeof(gstErrorDef6) / sizeof(gstErrorDef6[0]),
    GRF_MODULE, GRF_NOM_FICHIER, GRF_VERSION,
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo6; }
