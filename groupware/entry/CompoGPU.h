// The groupware module object (proxy 60): the object the virtual machine
// calls the groupware language through. Outside backend-service mode it
// binds the module's groupware interface (proxy 31) when the virtual
// machine has set it up. It also owns the link to the module's embedded
// compiled libraries (s_bInitLEOk), set up once for the whole module.
#pragma once
#include "base/component/KLL.h"
#include "groupware/pages/ContexteParcours.h"
#include "groupware/pages/EnumereSousElement.h"

class CInterfGpu;
class CLangageExterne;
class IObjetAPCodePage;
class IVMData;
class CTabInfoChamp;

class CCompoGPU : public CKLLibrary {
public:
    CCompoGPU() = default;
    ~CCompoGPU() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 2; }

    // 1: a new element look-up (CEnumereElement, the caller's to Release)
    // bound to this object; null in backend-service mode and for every
    // other number.
    void* pQueryProxy(int nProxy) override;
    // Backend-service mode: true, nothing bound. Otherwise binds the
    // groupware interface (proxy 31) and gives it a back pointer; false
    // when none comes back.
    int bFinInit() override;

    CInterfGpu* piGetInterfGpu() const { return m_piInterfGpu; }
    void SetInterfGpu(CInterfGpu* pi) { m_piInterfGpu = pi; }

    // Makes sure the external-language link to the embedded libraries is
    // up: binds the virtual machine's entry points, creates the "KVGPU"
    // context and, in backend-service mode, opens the desktop library (8117,
    // or 8119 in the English version). False, flag left clear, when a step
    // fails: the next call tries again.
    static bool s_bInitLEOk();
    // Backend-service mode: opens the desktop library and answers whether
    // that worked; otherwise true without opening anything.
    static bool __s_bChargeKVL();
    static int ms_bInitLEOk;

    // ---- Walk contexts over page elements (groupware/pages/EnumereElement.cpp) ----
    // The cached context of a dotted path: the one an enumeration of exactly
    // that name holds, else the top-level context of the first component
    // asked for the rest; null when missing.
    CCtxParcours* __pclGetParcours(const wchar_t* pszChemin);
    // The context of a name (mapped with flag 1): from the cache, else a
    // page context for a page name, else (bCree) the child context built
    // under its parent's. Null with the error filled (20004, 20012, 20013 or
    // the page gate's).
    CCtxParcours* __pclRecupereParcours(const wchar_t* pszNom, bool bCree, int nDrapeaux, IVMData* piData,
                                        CXError* pclErreur);
    // The same, restarted with the walk flags.
    CCtxParcours* __pclInitParcours(const wchar_t* pszNom, bool bCree, int nDrapeaux, IVMData* piData,
                                    CXError* pclErreur);
    CCtxParcours* __pclInitContexteFils(const wchar_t* pszParent, const wchar_t* pszFils, const wchar_t* pszNomComplet,
                                        int nDrapeaux, IVMData* piData, CXError* pclErreur);
    // The page object of a dotted name with a reference for the caller;
    // null when there is none. The error object is left clear.
    IObjetAPCodePage* piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur);
    IObjetAPCodePage* __piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur);
    // Destroys every top-level walk context, newest first.
    void __LibereParcours();
    // The page of that name from the page gate (acquired first when none is
    // held), with a reference for the caller; null with the error filled.
    // The data interface is not used: the gate gets the current call's IVM.
    IPagePrincipale* __piGetPage(const wchar_t* pszPage, int nDrapeaux, IVMData* piData, CXError* pclErreur);

    // ---- Sub-element enumeration (groupware/pages/EnumereSousElement.cpp) ----
    // The options of EnumereSousElement (combinable).
    enum : int {
        ENUM_DEBUT = 1,                 // start a new enumeration of the name
        ENUM_PANNEAUX = 2,              // context walk: tab controls give their pane numbers
        ENUM_GROUPES = 4,               // the groups of controls
        ENUM_MENU_PRINCIPAL = 8,        // a page name: its main menu
        ENUM_MENUS_CONTEXTUELS = 16,    // a page name: its context menus
        ENUM_PARCOURS_CONTEXTE = 0x40000000,  // with ENUM_DEBUT: over the walk contexts
    };
    // The next sub-element name of the enumeration of pszNom; "" at its end.
    CXYString<wchar_t> EnumereSousElement(const wchar_t* pszNom, int nOptions);
    // The n-th control of the page (from 1) as one tab-separated line; ""
    // out of range (the tree is then emptied).
    CXYString<wchar_t> gpwEnumereChamp(const wchar_t* pszPage, int n);
    // The module object's end: enumerations, tree and walk contexts cleared,
    // the groupware interface released.
    void TermCompo() override;

    CXYString<wchar_t> __czEnumereSousElement(const wchar_t* pszNom, int nOptions);
    CXYString<wchar_t> __czEnumereSousElement_OLD(const wchar_t* pszNom, int nOptions);
    STCtxEnumSousElement* __pstGetCtxEnumSousElement(const wchar_t* pszNom, int nOptions, bool bInutilise);
    void __VideCtxEnumSousElement();
    bool __bVerifInitEnumereChamp(const wchar_t* pszPage, const wchar_t* pszAutre, bool bNommage, bool& bInutilise);
    bool __bInitTabInfoChamp(const wchar_t* pszPage, const wchar_t* pszAutre, bool bNommage, bool& bInutilise,
                             CXError* pclErreur);
    CTabInfoChamp* pclGetTabInfoChamp() const { return m_clTabInfoChamp.pclGet(); }

private:
    static bool __s_bInitKV();
    CInterfGpu* m_piInterfGpu = nullptr;
    CListeCtxParcours m_lstParcours;
    // The walk context of the enumeration of exactly that name; null when none.
    CCtxParcours* __pclGetParcoursEnumeration(const wchar_t* pszNom);
    // The data interface of the current call's virtual machine (IVM 122).
    IVMData* __piGetVMData();
    CArbreCompoGPU m_clTabInfoChamp;
    CTableEnumSousElement m_tabEnumSousElement;
    CTemplateHashTableNomLogique<CXYString<wchar_t>, int, const wchar_t*> m_tabParcoursAncien;
    int m_nModePage = 0;
};

// The module's one external-language context, through which the embedded
// libraries' procedures run.
extern CLangageExterne gclCtxLe2;
// The number of the desktop library for the current language.
int GPU_nRessourceBureau();
