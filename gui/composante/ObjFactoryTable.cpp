// The type table: one row per type id, 0 to 133. A type that exists in this
// module carries its id as availability word; -1 marks the others. Each row
// names the class that the type creates; its creation function
// (CLASS::hResCreateInstance) takes the row's place here with the change
// that brings the class, and until then the type answers E_FAIL.
#include "gui/composante/ObjFactory.h"

// The creation functions of the classes of later areas, named here.
int32_t OBJ_hResCreateInstanceExe(void** ppObjet);  // gui/application: the application object
// The simple controls' are weak: a program linked without gui/controles
// (tests of the lower areas) finds a null row, and the type answers E_FAIL.
__attribute__((weak)) int32_t OBJ_hResCreateInstanceAscenseur(void** ppObjet);  // gui/controles: the scroll bar
__attribute__((weak)) int32_t OBJ_hResCreateInstanceBouton(void** ppObjet);  // gui/controles: the push button
// ---- The image control ----
__attribute__((weak)) int32_t OBJ_hResCreateInstanceImage(void** ppObjet);  // gui/controles: the image control
// ---- The chart control ----
__attribute__((weak)) int32_t OBJ_hResCreateInstanceGraphe(void** ppObjet);  // gui/controles: the chart control
// ---- The bar-code control ----
__attribute__((weak)) int32_t OBJ_hResCreateInstanceCodeBarre(void** ppObjet);  // gui/controles: the bar-code control
__attribute__((weak)) int32_t OBJ_hResCreateInstanceFenPrincipale(void** ppObjet);  // gui/champ: the main window
__attribute__((weak)) int32_t OBJ_hResCreateInstanceSplitter(void** ppObjet);  // gui/controles: the splitter
__attribute__((weak)) int32_t OBJ_hResCreateInstanceLibelle(void** ppObjet);  // gui/controles: the static text
__attribute__((weak)) int32_t OBJ_hResCreateInstanceJauge(void** ppObjet);  // gui/controles: the progress bar
// ---- Calendar control ----
__attribute__((weak)) int32_t OBJ_hResCreateInstanceCalendrier(void** ppObjet);  // gui/controles: the calendar
__attribute__((weak)) int32_t OBJ_hResCreateInstanceInterrupteur(void** ppObjet);  // gui/controles: the check box
__attribute__((weak)) int32_t OBJ_hResCreateInstanceSelecteur(void** ppObjet);  // gui/controles: the radio buttons
__attribute__((weak)) int32_t OBJ_hResCreateInstanceSaisie(void** ppObjet);  // gui/saisie: the edit control
__attribute__((weak)) int32_t OBJ_hResCreateInstanceListe(void** ppObjet);  // gui/listes: the list box
__attribute__((weak)) int32_t OBJ_hResCreateInstanceCombo(void** ppObjet);  // gui/listes: the combo box
__attribute__((weak)) int32_t OBJ_hResCreateInstancePotar(void** ppObjet);  // gui/controles: the slider
__attribute__((weak)) int32_t OBJ_hResCreateInstancePotarRotatif(void** ppObjet);  // gui/controles: the rotary knob
__attribute__((weak)) int32_t OBJ_hResCreateInstanceOnglet(void** ppObjet);  // gui/controles: the tab control
__attribute__((weak)) int32_t OBJ_hResCreateInstanceGroupeChamp(void** ppObjet);  // gui/champ: the group of controls
__attribute__((weak)) int32_t OBJ_hResCreateInstanceSuperChamp(void** ppObjet);  // gui/controles: the super-control
__attribute__((weak)) int32_t OBJ_hResCreateInstanceFenetreInterneDest(void** ppObjet);  // gui/controles: the internal window
__attribute__((weak)) int32_t OBJ_hResCreateInstanceFenetreInterneSource(void** ppObjet);  // gui/controles: the internal window, source mode
// The control template.
__attribute__((weak)) int32_t OBJ_hResCreateInstanceModeleDeChampSource(void** ppObjet);  // gui/controles: the template, source mode
__attribute__((weak)) int32_t OBJ_hResCreateInstanceModeleDeChampDest(void** ppObjet);  // gui/controles: the template in use
__attribute__((weak)) int32_t OBJ_hResCreateInstanceTable(void** ppObjet);  // gui/table: the table
__attribute__((weak)) int32_t OBJ_hResCreateInstanceZoneRepetee(void** ppObjet);  // gui/table: the looper
__attribute__((weak)) int32_t OBJ_hResCreateInstanceColonneDeTable(void** ppObjet);  // gui/tablelogic: the table column
// The looper attribute
__attribute__((weak)) int32_t OBJ_hResCreateInstanceAttributZR(void** ppObjet);  // gui/tablelogic: the looper attribute
__attribute__((weak)) int32_t OBJ_hResCreateInstanceLigneListe(void** ppObjet);  // gui/listes: a list row
__attribute__((weak)) int32_t OBJ_hResCreateInstanceLigneTable(void** ppObjet);  // gui/table: a table row
__attribute__((weak)) int32_t OBJ_hResCreateInstanceRuptureZR(void** ppObjet);  // gui/table: a part of a break

const CObjFactory::STDeclareObjet CObjFactory::m_tabDeclareObjet[CObjFactory::nNB_ID_OBJET] = {
    {0, OBJ_hResCreateInstanceExe},  // 0 KLL_C_ID_EXE: CExe
    {1, OBJ_hResCreateInstanceFenPrincipale},  // 1 KLL_C_ID_FENPRINCIPALE: CFenPrincipale
    {2, OBJ_hResCreateInstanceSaisie},  // 2 KLL_C_ID_SAISIE: CSaisie
    {3, OBJ_hResCreateInstanceLibelle},  // 3 KLL_C_ID_LIBELLE: CChampLibelle
    {4, OBJ_hResCreateInstanceBouton},  // 4 KLL_C_ID_BOUTON: CBouton
    {5, OBJ_hResCreateInstanceInterrupteur},  // 5 KLL_C_ID_INTERRUPTEUR: CInterrupteur
    {6, OBJ_hResCreateInstanceSelecteur},  // 6 KLL_C_ID_SELECTEUR: CSelecteur
    {7, OBJ_hResCreateInstanceListe},  // 7 KLL_C_ID_LISTE: CChampListe
    {8, OBJ_hResCreateInstanceImage},  // 8 KLL_C_ID_IMAGE: CChampImage
    {9, OBJ_hResCreateInstanceTable},  // 9 KLL_C_ID_TABLE: CChampTable
    {10, OBJ_hResCreateInstanceJauge},  // 10 KLL_C_ID_JAUGEBARRE: CChampJauge
    {-1, nullptr},  // 11 KLL_C_ID_SPIN
    {12, OBJ_hResCreateInstancePotar},  // 12 KLL_C_ID_POTAR: CPotar
    {13, OBJ_hResCreateInstancePotarRotatif},  // 13 KLL_C_ID_POTARROT: CPotarRotatif
    {14, OBJ_hResCreateInstanceCombo},  // 14 KLL_C_ID_COMBO: CChampCombo
    {-1, nullptr},  // 15 KLL_C_ID_CHAMPOLE
    {16, OBJ_hResCreateInstanceOnglet},  // 16 KLL_C_ID_ONGLET: CChampOnglet
    {-1, nullptr},  // 17 KLL_C_ID_CHAMPAX
    {18, OBJ_hResCreateInstanceAscenseur},  // 18 KLL_C_ID_ASCENSEUR: CAscenseur
    {-1, nullptr},  // 19 KLL_C_ID_TREEVIEW
    {-1, nullptr},  // 20 KLL_C_ID_DESSIN
    {-1, nullptr},  // 21 KLL_C_ID_CHAMPINDICE_55
    {-1, nullptr},  // 22 KLL_C_ID_BARREDOUTILS
    {-1, nullptr},  // 23 KLL_C_ID_HTML
    {-1, nullptr},  // 24 KLL_C_ID_WEBCAM_OBJ
    {-1, nullptr},  // 25 KLL_C_ID_STREAM
    {26, OBJ_hResCreateInstanceCodeBarre},  // 26 KLL_C_ID_CODEBARRE: CChampCodeBarre
    {-1, nullptr},  // 27 KLL_C_ID_LISTVIEW
    {28, OBJ_hResCreateInstanceSplitter},  // 28 KLL_C_ID_SPLITTER: CChampSplitter
    {-1, nullptr},  // 29 KLL_C_ID_SIDEBAR
    {30, OBJ_hResCreateInstanceZoneRepetee},  // 30 KLL_C_ID_ZONEREPETEE_OBJ: CChampZoneRepeteeObj
    {31, OBJ_hResCreateInstanceFenetreInterneDest},  // 31 KLL_C_ID_IFRAMEDEST_OBJ: CChampFenetreInterne
    {32, OBJ_hResCreateInstanceFenetreInterneSource},  // 32 KLL_C_ID_IFRAMESOURCE_OBJ: CChampFenetreInterne
    {33, OBJ_hResCreateInstanceGraphe},  // 33 KLL_C_ID_GRAPHE: CChampGraphe
    {-1, nullptr},  // 34 KLL_C_ID_CHAMPTIROIR
    {-1, nullptr},  // 35 KLL_C_ID_TABLEHIERARCHIQUE
    {-1, nullptr},  // 36 KLL_C_ID_CHAMPXAML
    {-1, nullptr},  // 37 KLL_C_ID_CHAMPXAMLCAROUSSEL
    {-1, nullptr},  // 38 KLL_C_ID_CHAMPXAMLCUBE
    {-1, nullptr},  // 39 KLL_C_ID_MEDIAPLAYER
    {40, OBJ_hResCreateInstanceSuperChamp},  // 40 KLL_C_ID_SUPERCHAMP40: CSuperChamp
    // The looper attribute
    {41, OBJ_hResCreateInstanceAttributZR},  // 41 KLL_C_ID_ATTRIBUT_ZONEREPETEE: CAttributZR
    // The control template.
    // 42 stays unavailable in the type list (a source template is opened
    // by its own window, not created by type at run time).
    {-1, OBJ_hResCreateInstanceModeleDeChampSource},  // 42 KLL_C_ID_MODELEDECHAMP_SOURCE: CModeleDeChamp
    {43, OBJ_hResCreateInstanceModeleDeChampDest},  // 43 KLL_C_ID_MODELEDECHAMP_DEST: CModeleDeChamp
    {44, OBJ_hResCreateInstanceGroupeChamp},  // 44 KLL_C_ID_LIBRE44: CGroupeChamp
    {45, OBJ_hResCreateInstanceGroupeChamp},  // 45 KLL_C_ID_LIBRE45: CGroupeChamp
    {46, OBJ_hResCreateInstanceGroupeChamp},  // 46 KLL_C_ID_LIBRE46: CGroupeChamp
    // Calendar control.
    {47, OBJ_hResCreateInstanceCalendrier},  // 47 KLL_C_ID_CALENDRIER: CChampCalendrier
    {48, OBJ_hResCreateInstanceGroupeChamp},  // 48 KLL_C_ID_LIBRE48: CGroupeChamp
    {49, OBJ_hResCreateInstanceGroupeChamp},  // 49 KLL_C_ID_LIBRE49: CGroupeChamp
    {50, nullptr},  // 50 KLL_C_ID_OPTIONINTERRUPTEUR: COption
    {51, nullptr},  // 51 KLL_C_ID_OPTIONSELECTEUR: COptionSelecteur
    {52, OBJ_hResCreateInstanceLigneListe},  // 52 KLL_C_ID_LIGNELISTE: CLigneListe
    {53, OBJ_hResCreateInstanceLigneTable},  // 53 KLL_C_ID_LIGNETABLE: CLigneTable
    {54, nullptr},  // 54 KLL_C_ID_CELLULETABLE: CCelluleTable
    {55, nullptr},  // 55 KLL_C_ID_MENU: CMenu
    {56, OBJ_hResCreateInstanceColonneDeTable},  // 56 KLL_C_ID_COLONNEDETABLE: CColonneDeTable
    {57, nullptr},  // 57 KLL_C_ID_VOLETONGLET: CVoletOnglet
    {58, OBJ_hResCreateInstanceGroupeChamp},  // 58 KLL_C_ID_GROUPECHAMP: CGroupeChamp
    {-1, nullptr},  // 59 KLL_C_ID_LIGNETREEVIEW
    {60, OBJ_hResCreateInstanceGroupeChamp},  // 60 KLL_C_ID_LIBRE60_WasSUPERCHAMP: CGroupeChamp
    {-1, nullptr},  // 61 KLL_C_ID_LIGNELISTVIEW
    {-1, nullptr},  // 62 KLL_C_ID_CASEBARREMESSAGE
    {-1, nullptr},  // 63 KLL_C_ID_VOLETSIDEBAR
    {-1, nullptr},  // 64 KLL_C_ID_FLUXFENETRE
    {65, OBJ_hResCreateInstanceRuptureZR},  // 65 KLL_C_ID_PARTIERUPTUREZR: CRuptureZR
    {-1, nullptr},  // 66 KLL_C_ID_LIGNETABLEH
    {-1, nullptr},  // 67 KLL_C_ID_CELLULETABLEH
    {-1, nullptr},  // 68 KLL_C_ID_COLONNEDETABLEH
    {-1, nullptr},  // 69 KLL_C_ID_JOURCALENDRIER
    {-1, nullptr},  // 70 KLL_C_ID_COMBOTABLE
    {71, OBJ_hResCreateInstanceGroupeChamp},  // 71 KLL_C_ID_RUPTUREZR: CGroupeChamp
    {-1, nullptr},  // 72 KLL_C_ID_RANGESLIDER
    {73, OBJ_hResCreateInstanceGroupeChamp},  // 73 KLL_C_ID_CHAMPUPLOAD: CGroupeChamp
    {-1, nullptr},  // 74 KLL_C_ID_TREEMAP
    {75, OBJ_hResCreateInstanceGroupeChamp},  // 75 KLL_C_ID_ELEMTREEMAP: CGroupeChamp
    {-1, nullptr},  // 76 KLL_C_ID_AGENDA
    {77, OBJ_hResCreateInstanceGroupeChamp},  // 77 KLL_C_ID_LIBRE77: CGroupeChamp
    {78, OBJ_hResCreateInstanceGroupeChamp},  // 78 KLL_C_ID_LIBRE78: CGroupeChamp
    {79, OBJ_hResCreateInstanceGroupeChamp},  // 79 KLL_C_ID_LIBRE79: CGroupeChamp
    {-1, nullptr},  // 80 KLL_C_ID_PLANNING
    {-1, nullptr},  // 81 KLL_C_ID_CHAMPDOTNET20
    {-1, nullptr},  // 82 KLL_C__ID_CAPTCHA_WEB
    {-1, nullptr},  // 83 KLL_C__ID_JAUGE_WEB
    {-1, nullptr},  // 84 KLL_C__ID_CELLULEMISEENPAGE_WEB
    {-1, nullptr},  // 85 KLL_C_ID_RATING
    {-1, nullptr},  // 86 KLL_C_ID_ORGANIGRAMME
    {-1, nullptr},  // 87 KLL_C_ID_CHAMPRUBAN
    {-1, nullptr},  // 88 KLL_C_ID_REGROUPEMENT_RUBAN
    {-1, nullptr},  // 89 KLL_C_ID_VOLET_RUBAN
    {90, OBJ_hResCreateInstanceGroupeChamp},  // 90 KLL_C_ID_LIBRE90: CGroupeChamp
    {91, OBJ_hResCreateInstanceGroupeChamp},  // 91 KLL_C_ID_LIBRE91: CGroupeChamp
    {-1, nullptr},  // 92 KLL_C_ID_CHAMPCARTE
    {-1, nullptr},  // 93 KLL_C_ID_CHAMPPUB
    {-1, nullptr},  // 94 KLL_C_ID_ACTIONBAR
    {-1, nullptr},  // 95 KLL_C_ID_ZONEACTIONBAR
    {-1, nullptr},  // 96 KLL_C_ID_BOUTONACTIONBAR
    {-1, nullptr},  // 97 KLL_C_ID_ZONEMULTILIGNE
    {-1, nullptr},  // 98 KLL_C_ID_LIGNEZONEMULTILIGNE
    {-1, nullptr},  // 99 KLL_C_ID_TIMELINE
    {100, OBJ_hResCreateInstanceGroupeChamp},  // 100 KLL_C_ID_LIBRE_100: CGroupeChamp
    {101, OBJ_hResCreateInstanceGroupeChamp},  // 101 KLL_C_ID_LIBRE_101: CGroupeChamp
    {-1, nullptr},  // 102 KLL_C_ID_TABLEOLAP
    {103, OBJ_hResCreateInstanceGroupeChamp},  // 103 KLL_C_ID_LIBRE103: CGroupeChamp
    {104, OBJ_hResCreateInstanceGroupeChamp},  // 104 KLL_C_ID_MAFENETREFILLE: CGroupeChamp
    {105, OBJ_hResCreateInstanceGroupeChamp},  // 105 KLL_C_ID_LIBRE_106: CGroupeChamp
    {-1, nullptr},  // 106 KLL_C_ID_MESUREOLAP
    {-1, nullptr},  // 107 KLL_C_ID_HIERARCHIEOLAP
    {-1, nullptr},  // 108 KLL_C_ID_DIMENTIONOLAP
    {109, OBJ_hResCreateInstanceGroupeChamp},  // 109 KLL_C_ID_LIBRE109: CGroupeChamp
    {-1, nullptr},  // 110 KLL_C_ID_DIAGRAMMEDEGANTT
    {-1, nullptr},  // 111 KLL_C_ID_TDB
    {-1, nullptr},  // 112 KLL_C_ID_WIDGET_ED
    {-1, nullptr},  // 113 KLL_C_ID_JAUGEINFINIE
    {-1, nullptr},  // 114 KLL_C_ID_TABLEUR
    {-1, nullptr},  // 115 KLL_C_ID_ONGLETDYNAMIQUE_OBSOLETE
    {-1, nullptr},  // 116 KLL_C_ID_CELLOUENTETE_TBLR
    {-1, nullptr},  // 117 KLL_C_ID_LIBRE117
    {-1, nullptr},  // 118 KLL_C_ID_CHAMP_FIL
    {-1, nullptr},  // 119 KLL_C_ID_POSTIT
    {-1, nullptr},  // 120 KLL_C_ID_DOCUMENTTEXTE
    {121, OBJ_hResCreateInstanceGroupeChamp},  // 121 KLL_C_ID_LIBRE_OBJ_122: CGroupeChamp
    {122, OBJ_hResCreateInstanceGroupeChamp},  // 122 KLL_C_ID_LIBRE_OBJ_123: CGroupeChamp
    {123, OBJ_hResCreateInstanceGroupeChamp},  // 123 KLL_C_ID_OBJ_LIBRE124: CGroupeChamp
    {-1, nullptr},  // 124 KLL_C_ID_EDITEURIMAGE
    {-1, nullptr},  // 125 KLL_C_ID_CONTENEUR_NATIF
    {-1, nullptr},  // 126 KLL_C_ID_LAYOUT
    {-1, nullptr},  // 127 KLL_C_ID_CELL_LAYOUT
    {-1, nullptr},  // 128 KLL_C_ID_LECTEURDOCUMENT
    {-1, nullptr},  // 129 KLL_C_Id_NOMDEPLAN
    {-1, nullptr},  // 130 KLL_C_ID_EDITEURDEDIAGRAMME
    {-1, nullptr},  // 131 KLL_C_ID_PANNEAUDETACHABLE
    {-1, nullptr},  // 132 KLL_C_ID_INTERRUPTEUR_BASCULE
    {-1, nullptr},  // 133 KLL_C_ID_OPTION_INTERRUPTEUR_BASCULE
};
