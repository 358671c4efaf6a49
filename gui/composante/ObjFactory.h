// The module's object factory. Every window, control and control-like object
// of the module is made from its type id (CObjFactory::ID_OBJET, 0 to 133)
// through the constant type table m_tabDeclareObjet; the window and
// container readers, the run-time creation of controls and the gate's
// bCree / bCreeInterface call the static operations below. The class factory
// of the export pclCreateFactory only answers the COM-style queries and
// counts: it never makes an object.
#pragma once
#include <cstdint>

#include "base/platform/WinApi.h"  // _GUID

class IUnknown {
public:
    virtual int32_t QueryInterface(const _GUID& iid, void** ppv) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual int32_t CreateInstance(IUnknown* piExterne, const _GUID& iid, void** ppv) = 0;
    virtual int32_t LockServer(int bVerrou) = 0;

protected:
    ~IClassFactory() = default;
};

extern const _GUID IID_IUnknown;
extern const _GUID IID_IClassFactory;

inline constexpr int32_t kOBJ_S_OK = 0;
inline constexpr int32_t kOBJ_E_NOINTERFACE = static_cast<int32_t>(0x80004002u);
inline constexpr int32_t kOBJ_E_FAIL = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t kOBJ_E_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);

class CObjFactory final : public IClassFactory {
public:
    // Type ids, named after their descriptors in the module's control table.
    enum ID_OBJET : int32_t {
        KLL_C_ID_EXE = 0, KLL_C_ID_FENPRINCIPALE = 1, KLL_C_ID_SAISIE = 2, KLL_C_ID_LIBELLE = 3,
        KLL_C_ID_BOUTON = 4, KLL_C_ID_INTERRUPTEUR = 5, KLL_C_ID_SELECTEUR = 6, KLL_C_ID_LISTE = 7,
        KLL_C_ID_IMAGE = 8, KLL_C_ID_TABLE = 9, KLL_C_ID_JAUGEBARRE = 10, KLL_C_ID_SPIN = 11,
        KLL_C_ID_POTAR = 12, KLL_C_ID_POTARROT = 13, KLL_C_ID_COMBO = 14, KLL_C_ID_CHAMPOLE = 15,
        KLL_C_ID_ONGLET = 16, KLL_C_ID_CHAMPAX = 17, KLL_C_ID_ASCENSEUR = 18, KLL_C_ID_TREEVIEW = 19,
        KLL_C_ID_DESSIN = 20, KLL_C_ID_CHAMPINDICE_55 = 21, KLL_C_ID_BARREDOUTILS = 22, KLL_C_ID_HTML = 23,
        KLL_C_ID_WEBCAM_OBJ = 24, KLL_C_ID_STREAM = 25, KLL_C_ID_CODEBARRE = 26, KLL_C_ID_LISTVIEW = 27,
        KLL_C_ID_SPLITTER = 28, KLL_C_ID_SIDEBAR = 29, KLL_C_ID_ZONEREPETEE_OBJ = 30,
        KLL_C_ID_IFRAMEDEST_OBJ = 31, KLL_C_ID_IFRAMESOURCE_OBJ = 32, KLL_C_ID_GRAPHE = 33,
        KLL_C_ID_CHAMPTIROIR = 34, KLL_C_ID_TABLEHIERARCHIQUE = 35, KLL_C_ID_CHAMPXAML = 36,
        KLL_C_ID_CHAMPXAMLCAROUSSEL = 37, KLL_C_ID_CHAMPXAMLCUBE = 38, KLL_C_ID_MEDIAPLAYER = 39,
        KLL_C_ID_SUPERCHAMP40 = 40, KLL_C_ID_ATTRIBUT_ZONEREPETEE = 41, KLL_C_ID_MODELEDECHAMP_SOURCE = 42,
        KLL_C_ID_MODELEDECHAMP_DEST = 43, KLL_C_ID_LIBRE44 = 44, KLL_C_ID_LIBRE45 = 45, KLL_C_ID_LIBRE46 = 46,
        KLL_C_ID_CALENDRIER = 47, KLL_C_ID_LIBRE48 = 48, KLL_C_ID_LIBRE49 = 49,
        KLL_C_ID_OPTIONINTERRUPTEUR = 50, KLL_C_ID_OPTIONSELECTEUR = 51, KLL_C_ID_LIGNELISTE = 52,
        KLL_C_ID_LIGNETABLE = 53, KLL_C_ID_CELLULETABLE = 54, KLL_C_ID_MENU = 55, KLL_C_ID_COLONNEDETABLE = 56,
        KLL_C_ID_VOLETONGLET = 57, KLL_C_ID_GROUPECHAMP = 58, KLL_C_ID_LIGNETREEVIEW = 59,
        KLL_C_ID_LIBRE60_WasSUPERCHAMP = 60, KLL_C_ID_LIGNELISTVIEW = 61, KLL_C_ID_CASEBARREMESSAGE = 62,
        KLL_C_ID_VOLETSIDEBAR = 63, KLL_C_ID_FLUXFENETRE = 64, KLL_C_ID_PARTIERUPTUREZR = 65,
        KLL_C_ID_LIGNETABLEH = 66, KLL_C_ID_CELLULETABLEH = 67, KLL_C_ID_COLONNEDETABLEH = 68,
        KLL_C_ID_JOURCALENDRIER = 69, KLL_C_ID_COMBOTABLE = 70, KLL_C_ID_RUPTUREZR = 71,
        KLL_C_ID_RANGESLIDER = 72, KLL_C_ID_CHAMPUPLOAD = 73, KLL_C_ID_TREEMAP = 74, KLL_C_ID_ELEMTREEMAP = 75,
        KLL_C_ID_AGENDA = 76, KLL_C_ID_LIBRE77 = 77, KLL_C_ID_LIBRE78 = 78, KLL_C_ID_LIBRE79 = 79,
        KLL_C_ID_PLANNING = 80, KLL_C_ID_CHAMPDOTNET20 = 81, KLL_C__ID_CAPTCHA_WEB = 82,
        KLL_C__ID_JAUGE_WEB = 83, KLL_C__ID_CELLULEMISEENPAGE_WEB = 84, KLL_C_ID_RATING = 85,
        KLL_C_ID_ORGANIGRAMME = 86, KLL_C_ID_CHAMPRUBAN = 87, KLL_C_ID_REGROUPEMENT_RUBAN = 88,
        KLL_C_ID_VOLET_RUBAN = 89, KLL_C_ID_LIBRE90 = 90, KLL_C_ID_LIBRE91 = 91, KLL_C_ID_CHAMPCARTE = 92,
        KLL_C_ID_CHAMPPUB = 93, KLL_C_ID_ACTIONBAR = 94, KLL_C_ID_ZONEACTIONBAR = 95,
        KLL_C_ID_BOUTONACTIONBAR = 96, KLL_C_ID_ZONEMULTILIGNE = 97, KLL_C_ID_LIGNEZONEMULTILIGNE = 98,
        KLL_C_ID_TIMELINE = 99, KLL_C_ID_LIBRE_100 = 100, KLL_C_ID_LIBRE_101 = 101, KLL_C_ID_TABLEOLAP = 102,
        KLL_C_ID_LIBRE103 = 103, KLL_C_ID_MAFENETREFILLE = 104, KLL_C_ID_LIBRE_106 = 105,
        KLL_C_ID_MESUREOLAP = 106, KLL_C_ID_HIERARCHIEOLAP = 107, KLL_C_ID_DIMENTIONOLAP = 108,
        KLL_C_ID_LIBRE109 = 109, KLL_C_ID_DIAGRAMMEDEGANTT = 110, KLL_C_ID_TDB = 111, KLL_C_ID_WIDGET_ED = 112,
        KLL_C_ID_JAUGEINFINIE = 113, KLL_C_ID_TABLEUR = 114, KLL_C_ID_ONGLETDYNAMIQUE_OBSOLETE = 115,
        KLL_C_ID_CELLOUENTETE_TBLR = 116, KLL_C_ID_LIBRE117 = 117, KLL_C_ID_CHAMP_FIL = 118,
        KLL_C_ID_POSTIT = 119, KLL_C_ID_DOCUMENTTEXTE = 120, KLL_C_ID_LIBRE_OBJ_122 = 121,
        KLL_C_ID_LIBRE_OBJ_123 = 122, KLL_C_ID_OBJ_LIBRE124 = 123, KLL_C_ID_EDITEURIMAGE = 124,
        KLL_C_ID_CONTENEUR_NATIF = 125, KLL_C_ID_LAYOUT = 126, KLL_C_ID_CELL_LAYOUT = 127,
        KLL_C_ID_LECTEURDOCUMENT = 128, KLL_C_Id_NOMDEPLAN = 129, KLL_C_ID_EDITEURDEDIAGRAMME = 130,
        KLL_C_ID_PANNEAUDETACHABLE = 131, KLL_C_ID_INTERRUPTEUR_BASCULE = 132,
        KLL_C_ID_OPTION_INTERRUPTEUR_BASCULE = 133,
    };
    static constexpr int nNB_ID_OBJET = 134;

    // The creation function of a class: allocates a new object (one
    // reference, the caller's), stores its CObjet* through the argument and
    // answers a status (negative: failure).
    using PFN_CREE = int32_t (*)(void** ppObjet);
    // One row of the type table.
    struct STDeclareObjet {
        int32_t nDisponible;  // -1: the type does not exist in this module
        PFN_CREE pfnCree;     // null until the type's class is in the module
    };
    static const STDeclareObjet m_tabDeclareObjet[nNB_ID_OBJET];

    // A new object of type eType through ppObjet (null first), the caller
    // owning its reference: 0, the creation function's negative status,
    // E_FAIL when the class is not in the module, E_OUTOFMEMORY when it
    // stored nothing. Throws module error 10012 (with the id) for an id
    // outside 0..133 or a type that does not exist.
    static int32_t xResCreateChamp(ID_OBJET eType, void** ppObjet);
    // The interface aggregate of the existing object pObjet (a CObjet*), or
    // of a new object of type nType when pObjet is null, through
    // *ppiInterface, which must be null on entry. The interface then holds
    // the reference the caller owns. False, changing nothing, for a non-null
    // *ppiInterface, an id outside 0..133, a type that does not exist or
    // whose class is not in the module, or a failed creation. Never throws.
    static bool bCreateAgregat(int nType, void** ppiInterface, void* pObjet);
    // Whether the id lies in 0..133 and its type exists here; the second
    // argument is not used.
    static bool sbEstIDChampSupportePlatforme(ID_OBJET eType, int nInutilise);

    // The class factory.
    int32_t QueryInterface(const _GUID& iid, void** ppv) override;
    uint32_t AddRef() override;
    // At zero the factory deletes itself.
    uint32_t Release() override;
    // Always E_NOINTERFACE; the output is left as it is.
    int32_t CreateInstance(IUnknown* piExterne, const _GUID& iid, void** ppv) override;
    int32_t LockServer(int bVerrou) override;

    // The two table operations over a given row (tests hand their own rows);
    // the static operations above check the id and pass the table's row.
    static int32_t _xnCreeDepuis(const STDeclareObjet& st, int nType, void** ppObjet);
    static bool _bAgregatDepuis(const STDeclareObjet& st, void** ppiInterface, void* pObjet);

private:
    ~CObjFactory() = default;
    uint32_t m_nRef = 0;
};

// Whether a type id is that of a control (independent of whether the type
// exists in this module): 2 to 40, 42, 43, 47, 70, 72 and the later control
// kinds.
bool bEstIDChamp(unsigned int nType);

// A new factory with one reference, which the caller owns. Exported by its
// C++ name (_Z16pclCreateFactoryv).
__attribute__((visibility("default"))) IClassFactory* pclCreateFactory();
