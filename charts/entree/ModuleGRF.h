// Identity of the charts module (module 6): its number, file name and
// version, its information record and message locator, and the codes of its
// errors and run-time warnings.
#pragma once

struct _stMyModuleInfo;
struct STRessourceModule;

constexpr int GRF_MODULE = 6;
constexpr const wchar_t* GRF_NOM_FICHIER = L"kv250grf64.so";
constexpr const wchar_t* GRF_VERSION = L"25.0.219.0";
// The identity written into internal-error reports.
constexpr const wchar_t* GRF_NOM_ERREUR_INTERNE = L"KVGRF";

extern const _stMyModuleInfo gstMyModuleInfo6;
// Finds a message of module 6 in the table of the requested language
// (12 French, 10 Spanish, any other English); false when absent.
bool bGetResAnsi6(STRessourceModule* pstRes);

// Codes of the chart functions' errors and warnings. A chart's pending
// error holds one of them, GRF_PAS_D_ERREUR meaning none. Every code has an
// entry in the module's error table and a message of the same number.
enum : unsigned {
    GRF_PAS_D_ERREUR = 60000,
    GRFERR_DESTINATION = 60001,          // the destination is no drawing support of version 10 or later
    GRFERR_PARAMETRE = 60003,            // a series number or setting out of its range
    GRFERR_REFUS_SERIES = 60004,         // the series set refused the operation
    GRFERR_GRAPHE_INCONNU = 60006,       // no chart has the given name
    GRFERR_POLICE_INCONNUE = 60007,      // no font description has the given number
    GRFERR_BULLE = 60010,                // invalid tooltip option
    GRFERR_EPAISSEUR = 60011,            // negative line width
    GRFERR_SOURCE_SANS_VM = 60015,       // a series source needs a virtual machine the chart lacks
    GRFERR_PROCEDURE_SOURCE = 60016,     // a series source's procedure (or array) name missing or not found
    GRFERR_FICHIER_SOURCE = 60017,       // a data-file source's file name missing, or no data file of that name
    GRFERR_RUBRIQUE_SOURCE = 60018,      // a data-file source's item name missing, or no item of the file
    GRFERR_TABLEAU_MEMBRE = 60020,       // an array source's member or column not found
    GRFERR_TABLEAU_COLONNE = 60021,      // an array source's column number below 1
    GRFERR_TABLEAU_INCONNU = 60022,      // an array source's variable not found, or not an array
    GRFERR_POINT_SANS_VALEUR = 60023,    // a point asked where the series has no value
    GRFERR_PROPRIETE_SERIE = 60024,      // a series property outside the table, or read-only
    GRFERR_SUPERPOSITION = 60025,        // the child chart cannot be placed on the chart
    GRFERR_LIEN_FORT = 60028,            // a destination on a chart owned by a control
    GRFERR_INFO_SANS_RECHERCHE = 60026,  // the point information asked before any search
    GRFERR_INFO_INDISPONIBLE = 60029,    // the information is not available for this point or series
    GRFERR_ELEMENT = 60030,              // invalid colour element or series source kind
    GRFERR_PEINTRE = 60031,              // the painter module is missing (recorded by a drawing)
    GRFERR_TYPE_SURFACE = 60032,         // a surface or heat-map function on another kind
    GRFERR_SUPPRIME_SERIE = 60033,       // series number below 1 in grSupprimeSerie
    // ---- Warnings of the layout before a drawing ----
    GRFWRN_MARGE = 60100,                // neither an inner margin nor a manual layout
    GRFWRN_PAS_X = 60101,                // horizontal step computed without its optimisation
    GRFWRN_PAS_Y = 60102,                // vertical step computed without its optimisation
    GRFWRN_DESSIN_REFUSE = 60103,        // drawing requested where the virtual machine refuses it
    GRFWRN_VALEUR_NEGATIVE = 60104,      // negative value in a multi-level pie
    // ---- Warnings of the layout before a drawing ----
    GRFWRN_TRAIT = 60105,                // miscellaneous word 104 is 0
    GRFWRN_CARRE_LEGENDE = 60106,        // miscellaneous word 188 is 0
    GRFWRN_OPTION_3D = 60107,            // the 3D pie's warning option is set
    GRFWRN_DEGRADE = 60108,              // gradient fill on
    // ---- Warnings of the flat pie ----
    GRFWRN_LABELS_AUTOUR = 60109,        // labels around the pie asked of a pie drawn flat
    GRFWRN_LABELS_CHEVAUCHES = 60110,    // labels drawn even when they overlap asked of a pie drawn flat
    GRFWRN_RELIEF = 60111,               // a depth on a chart drawn in 2D
    GRFWRN_GRAPHE_CREE = 60112,          // chart created by grCree
    GRFERR_NON_DISPONIBLE = 60999,       // a language element this build does not carry yet
};
