// The GUI module's information record: its messages, its error table, its
// name and version.
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/ModuleOBJ.h"

// Written by the message packer from gui/messages.txt and the base library's messages.
extern const STMessageTable gstMessageTable1;

bool bGetResAnsi1(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable1, pstRes); }

namespace {
const STErrorDef gstErrorDef1[] = {
    KLL_ERRORDEF_BASE,
    {OBJERR_TAILLE_BLOC, 10011, 0, 3},
    {OBJERR_TYPE_INCONNU, 10012, 0, 3},
    {OBJERR_VERSION_ANCIENNE, 10014, 0, 3},
    {OBJERR_NUM_OPTION_INVALIDE, 10038, 0, 3},
    {OBJERR_TROIS_ETAT_INDETERMINE, 10090, 0, 3},
    {OBJERR_SANS_TROIS_ETAT, 10091, 0, 3},
    {OBJERR_NUM_VOLET_INVALIDE, 10015, 0, 3},
    {OBJERR_SANS_SOUS_OBJET, 10016, 0, 3},
    {OBJERR_PROP_INDISPONIBLE, 10017, 0, 3},
    {OBJERR_VALEUR_ECRITURE, 10020, 0, 3},
    {OBJERR_VALEUR_LECTURE, 10021, 0, 3},
    {OBJERR_MEMOIRE, 10027, 0, 3},
    {OBJERR_PROP_LECTURE_SEULE, 10072, 0, 3},
    {OBJERR_QUESTION_ABSENTE, 10200, 0, 3},
    {OBJERR_VERSION_RECENTE, 10084, 0, 3},
    {OBJERR_TYPE_SAISIE_INVALIDE, 10152, 0, 3},
    {OBJERR_SANS_VOLET, 10668, 0, 3},
    {OBJERR_APPLICATION_QT, 10998, 0, 3},
    {OBJERR_NON_DISPONIBLE, 10999, 0, 3},
    // Row index errors of lists and tables (gui/listes/ChampListe_ObjEtPage.cpp)
    {10060, 10060, 0, 3},
    {10068, 10068, 0, 3},
    // Direct access of lists (gui/listes/AccesDirect.h)
    {10039, 10039, 0, 3},
    {10123, 10123, 0, 3},
    // The row filter code's answer (gui/listes/AccesDirectFiltre.cpp)
    {10165, 10165, 0, 3},
    // Data links (gui/lien/LienNQ.h): errors 10075, 10175; warnings 10603-10605.
    {10075, 10075, 0, 3},
    {10175, 10175, 0, 3},
    {10603, 10603, 0, 2},
    {10604, 10604, 0, 2},
    {10605, 10605, 0, 2},
    // The container of controls (gui/champ/ConteneurChamp.h): 10013, 10023, 10024, 10122, 10649.
    {10013, 10013, 0, 3},
    {10023, 10023, 0, 3},
    {10024, 10024, 0, 3},
    {10122, 10122, 0, 3},
    {10649, 10649, 0, 3},
    // Run-time controls (gui/fonctions/ComposanteChampsExec.cpp).
    {10125, 10125, 0, 3},
    {10462, 10462, 0, 3},
    {10469, 10469, 0, 3},
    {10650, 10650, 0, 3},
    {10651, 10651, 0, 3},
    {10652, 10652, 0, 3},
    {10653, 10653, 0, 3},
    {10654, 10654, 0, 3},
    {10702, 10702, 0, 3},
    // An invalid ImageMode of a button (gui/controles/BoutonImages.cpp).
    {10080, 10080, 0, 3},
    // The image control's source rectangle (gui/controles/ChampImageAffichage.cpp).
    {10081, 10081, 0, 3},
    {10082, 10082, 0, 3},
    {10095, 10095, 0, 3},
    {10096, 10096, 0, 3},
    // The image control's memory painter (gui/controles/ChampImageSurface.cpp).
    {10150, 10150, 0, 3},
    {10171, 10171, 0, 3},
    // The image control's transparency mode (gui/controles/ChampImageProprietes.cpp).
    {10703, 10703, 0, 3},
    // A chart control's numeric property given no number (gui/controles/ChampGrapheProprietes.cpp).
    {10705, 10705, 0, 3},
    // Opening a window (gui/champ/FenPrincipaleOuverture.cpp): its controls' widgets.
    {10110, 10110, 0, 3},
    // The window's code context (gui/champ/FenPrincipaleVM.cpp): none given.
    {10111, 10111, 0, 3},
    // Images loaded by name (gui/fenetre/FenCommunImages.cpp).
    {OBJWRN_IMAGE_ABSENTE, 10600, 0, 2},
    {OBJWRN_ETAT_VISIBLE, 10610, 0, 2},
    {OBJWRN_ETAT_INVALIDE, 10618, 0, 2},
    // The control base (gui/champ/ChampEtat.cpp): warnings 10602, 10634, 10635.
    {10602, 10602, 0, 2},
    {10634, 10634, 0, 2},
    {10635, 10635, 0, 2},
    // The Style property of a control (gui/champ/ChampEnregistrement.cpp).
    {10677, 10677, 0, 3},
    // Bindings of controls to dynamic objects (gui/champ/ChampValeur.cpp): 10419, 10085.
    {10419, 10419, 0, 3},
    {10085, 10085, 0, 3},
    // System message boxes (gui/application/MessageBoxQT.cpp): refused from another thread.
    {10112, 10112, 0, 3},
    {10113, 10113, 0, 3},
    // Message boxes and dialogs (gui/fonctions/ComposanteMessages.cpp): an
    // asynchronous question, a variable an input question cannot edit.
    {10188, 10188, 0, 3},
    {10204, 10204, 0, 3},
    // Context menus of controls (gui/champ/MenuContextuelChamp.cpp): warnings 10622, 10623.
    {10622, 10622, 0, 2},
    {10623, 10623, 0, 2},
    // Window functions of the module object (gui/fonctions/ComposanteFenetres.cpp):
    // no window of that name, no window for the call, a state not accepted.
    {10001, 10001, 0, 3},
    {10034, 10034, 0, 3},
    {10059, 10059, 0, 3},
    // Opening windows by name (gui/fonctions/ComposanteOuverture.cpp): an
    // argument designating nothing, a window not loaded, too few arguments,
    // an internal window asked as a window, an opening refused.
    {10009, 10009, 0, 3},
    {10019, 10019, 0, 3},
    {10051, 10051, 0, 3},
    {10143, 10143, 0, 3},
    {10453, 10453, 0, 3},
    // A plane number past the largest that can be named (gui/champ/PlanDeLaFenetre.cpp).
    {10042, 10042, 0, 3},
    // BalayageActif on an internal window control without swipe (gui/controles/ChampFenetreInterne.cpp).
    {10486, 10486, 0, 3},
    // The internal window's codes (gui/controles/ChampFenetreInterneVM.cpp): a
    // loading or unloading code re-entered; the load error as the user sees it.
    {10206, 10206, 0, 3},
    {10401, 10401, 0, 3},
    // Loading the source of an internal window (gui/controles/ChampFenetreInterneChargement.cpp):
    // a source that includes itself, a replacement without source.
    {10157, 10157, 0, 3},
    {10459, 10459, 0, 3},
    // Window functions on open windows (gui/fonctions/ComposanteFenetresOuvertes.cpp): neither a
    // window nor an internal window, RAZ on an unsuitable object, no layouts, no such layout;
    // Multitache with a value of 0 or more (gui/fonctions/ComposanteSysteme.cpp).
    {10142, 10142, 0, 3},
    {10144, 10144, 0, 3},
    {10665, 10665, 0, 3},
    {10666, 10666, 0, 3},
    {10643, 10643, 0, 3},
    // A check box or a radio button function on another control; the only option kept.
    {10644, 10644, 0, 3},
    {10645, 10645, 0, 3},
    {10646, 10646, 0, 3},
    // Functions on controls (gui/fonctions/ComposanteChamps.cpp): a rank out of range, an object
    // that cannot be enumerated, an object that is no window, control or column, no indexed object.
    {10055, 10055, 0, 3},
    {10056, 10056, 0, 3},
    {10063, 10063, 0, 3},
    {10074, 10074, 0, 3},
    {10069, 10069, 0, 3},
    {10732, 10732, 0, 3},
    {10439, 10439, 0, 3},
    {10438, 10438, 0, 3},
    {10744, 10744, 0, 3},
    {10746, 10746, 0, 3},
    {10154, 10154, 0, 3},
    {705, 10016, 0, 3},
    // The edit control's checks (gui/saisie/ChampSaisieValeur.cpp): a mandatory
    // input left empty; a value outside its bounds (both, the minimum, the maximum).
    {10076, 10076, 0, 2},
    {10083, 10083, 0, 2},
    {10086, 10086, 0, 2},
    {10087, 10087, 0, 2},
    // The edit control's masks and input types (gui/saisie/ChampSaisieMasque.cpp):
    // a "regexp:" mask that cannot be built; FormatMemorise on a control that is
    // no date, time or duration control; a TypeSaisie outside the input types.
    {10138, 10138, 0, 3},
    {10617, 10617, 0, 2},
    {10797, 10797, 0, 2},
    // More records than a list in memory mode may hold (gui/listes/AccesDirectArrierePlan.cpp)
    {10164, 10164, 0, 3},
    // Dynamic-object sources of lists (gui/listes/AccesDirectMosa.cpp)
    {5842, 5842, 0, 3},
    {10415, 10415, 0, 3},
    {10425, 10425, 0, 3},
    // The saved position and selection of tables (gui/table/ChampTableConfig.cpp).
    {10420, 10420, 0, 3},
    {10421, 10421, 0, 3},
    // The browse of a list's data file (gui/listes/ChampListeParcours.cpp)
    {10463, 10463, 0, 3},
    {10612, 10612, 0, 2},
    {10613, 10613, 0, 2},
    // Focus lost by a list in direct access (gui/listes/ChampListePositionnement.cpp)
    {10642, 10642, 0, 2},
    // An option ID not found, a further ID that is no integer, an access-letter
    // path not found, an entry name already used, an option to insert before
    // that is not in the menu, an object that is no option, an invalid position,
    // an option without parent, an invisible context menu.
    {10002, 10002, 0, 3},
    {10054, 10054, 0, 3},
    {10073, 10073, 0, 3},
    {10407, 10407, 0, 3},
    {10408, 10408, 0, 3},
    {10409, 10409, 0, 3},
    {10410, 10410, 0, 3},
    {10411, 10411, 0, 3},
    {10738, 10738, 0, 3},
    // Not a list-like control, not a combo, ListeModifie on a table, a control
    // bound to a data file, an unknown ListeAffiche option, ListeAffiche in
    // memory, an image syntax, ListeInfoXY off a list box, nested redisplays,
    // moving the selected element (none; multi-selection), a move option.
    {10005, 10005, 0, 3},
    {10008, 10008, 0, 3},
    {10018, 10018, 0, 3},
    {10043, 10043, 0, 3},
    {10049, 10049, 0, 3},
    {10050, 10050, 0, 3},
    {10134, 10134, 0, 3},
    {10153, 10153, 0, 3},
    {10207, 10207, 0, 3},
    {10402, 10402, 0, 3},
    {10403, 10403, 0, 3},
    {10413, 10413, 0, 3},
    // The table, break and looper functions (gui/fonctions/TablesLangage.h).
    {10010, 10010, 0, 3},
    {10028, 10028, 0, 3},
    {10035, 10035, 0, 3},
    {10037, 10037, 0, 3},
    {10140, 10140, 0, 3},
    {10145, 10145, 0, 3},
    {10147, 10147, 0, 3},
    {10151, 10151, 0, 3},
    {10168, 10168, 0, 3},
    {10404, 10404, 0, 3},
    {10427, 10427, 0, 3},
    {10740, 10740, 0, 3},
    // The break and looper functions (gui/fonctions/ComposanteRuptures.cpp, ComposanteZonesRepetees.cpp).
    {10146, 10146, 0, 3},
    {10750, 10750, 0, 3},
    {10751, 10751, 0, 3},
    {10752, 10752, 0, 3},
    {10763, 10763, 0, 3},
    // Sorting and display modes of tables (gui/fonctions/ComposanteTablesTri.cpp).
    {10029, 10029, 0, 3},
    {10030, 10030, 0, 3},
    {10070, 10070, 0, 3},
    // The calendar control (gui/controles/ChampCalendrier.h).
    // Indexed by what is no date; a bound that is no date.
    {10405, 10405, 0, 3},
    {10406, 10406, 0, 3},
    // Calendar, holiday and image-saving functions (gui/fonctions/ComposanteCalendrier.cpp,
    // ComposanteImages.cpp): another control where a calendar is expected, a bad holiday
    // description, a date tested before any holiday; a control that cannot be saved as an
    // image or has no size; InfoBitmap on an image object.
    {10416, 10416, 0, 3},
    {10417, 10417, 0, 3},
    {10418, 10418, 0, 3},
    {10044, 10044, 0, 3},
    {10173, 10173, 0, 3},
    {10739, 10739, 0, 3},
    // RTFVersTexte on an object that is not an RTF edit control, column or cell
    // (gui/fonctions/ComposanteTexteRiche.cpp).
    {10067, 10067, 0, 3},
    // A country the country service does not recognise; no edit control runs the code.
    {10799, 10799, 0, 3},
    {10800, 10800, 0, 3},
};
}  // namespace

// The module's embedded resources: the slider's library thumbs and the
// check-mark strip (bitmaps of type "BIN").
namespace {
#include "gui/composante/ressources/RessourceCoche.inc"
#include "gui/composante/ressources/RessourcesBIN.inc"
// The column titles' built-in pictograms
#include "gui/composante/ressources/RessourcesPictoTitre.inc"
#define KVOBJ_RESSOURCES_HD KVOBJ_RESSOURCES_PICTO_TITRE
#include "gui/composante/ressources/RessourcesPictoRecherche.inc"
#include "gui/composante/ressources/RessourcesPictoCopie.inc"
#include "gui/composante/ressources/RessourcesPictoFiltre.inc"
const STRessourceEmbarquee gstRessources1[] = {KVOBJ_RESSOURCES_BIN KVOBJ_RESSOURCE_COCHE KVOBJ_RESSOURCES_HD
                                                   KVOBJ_RESSOURCES_PICTO_RECHERCHE KVOBJ_RESSOURCES_PICTO_COPIE
                                                       KVOBJ_RESSOURCES_PICTO_FILTRE};
}  // namespace

extern const _stMyModuleInfo gstMyModuleInfo1;
const _stMyModuleInfo gstMyModuleInfo1 = {
    bGetResAnsi1, gstRessources1, static_cast<int32_t>(sizeof(gstRessources1) / sizeof(gstRessources1[0])), gstErrorDef1, sizeof(gstErrorDef1) / sizeof(gstErrorDef1[0]),
    1, L"kv250obj64.so", pszGetVersionVI(),
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo1; }
