// The gate of the web pages module ("PageGate", proxy 19 of module 31): the
// door through which the other modules read the properties of a page's
// controls by number. Each operation sits at its slot (counted from 0); the
// fillers between keep the positions and are never called. Objects pass as
// the pages module's own object pointers (void* here: the other modules
// never look inside). Property 14 of a list control is its number of rows,
// property 1 of a row sub-object its value; 0, 2, 3 and 62 of any page
// object its name, type code, caption and full name (the page's name, a
// ".", then the object's path). The page objects the groupware walks are in
// IObjetAPCodePage.h.
#pragma once
#include <cstdint>

class CAny;
class CXError;
class IVM;
class IObjetAPCodePage;
using IPagePrincipale = IObjetAPCodePage;

#define KV_PAGEGATE_R(n) virtual void IPageGateReserved##n() {}

class IPageGate {
public:
    // 0: frees the gate the library shop handed out.
    virtual void Release() = 0;
    // 1: the page object of an object identifier into *ppObjet (null when
    // the gate knows none); one given is handed back through slot 2.
    virtual void GetObjetPage(uint64_t nIDObjet, IObjetAPCodePage** ppObjet) {
        if (ppObjet) *ppObjet = nullptr;
    }
    // 2: hands back an object given by slot 1.
    virtual void RendObjetPage(IObjetAPCodePage* pObjet) {}
    KV_PAGEGATE_R(3) KV_PAGEGATE_R(4) KV_PAGEGATE_R(5) KV_PAGEGATE_R(6)
    KV_PAGEGATE_R(7) KV_PAGEGATE_R(8) KV_PAGEGATE_R(9) KV_PAGEGATE_R(10)
    // 11: a property of a page object read by number into the value: 1, or
    // 0 with the error filled (when given).
    virtual int bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur) = 0;
    KV_PAGEGATE_R(12) KV_PAGEGATE_R(13) KV_PAGEGATE_R(14) KV_PAGEGATE_R(15) KV_PAGEGATE_R(16)
    // 17: opens the named page modally and waits for its answer (the value
    // it closes with) in pclResultat; pRessource is the caller's resource
    // descriptor (its embedded web library), passed through. False with
    // the error filled when the page could not be opened.
    virtual bool bOuvrePageModale(const wchar_t* pszPage, int nDelai, IVM* piVM, const void* pRessource,
                                  CAny* pclResultat, CXError* pclErreur) {
        return false;
    }
    KV_PAGEGATE_R(18)
    // 19: makes the caller's embedded web library (its resource
    // descriptor) available to the pages module; false with the error
    // filled on failure.
    virtual bool bRendBibliothequeDisponible(IVM* piVM, const void* pRessource, CXError* pclErreur) {
        return false;
    }
    KV_PAGEGATE_R(20) KV_PAGEGATE_R(21) KV_PAGEGATE_R(22) KV_PAGEGATE_R(23) KV_PAGEGATE_R(24) KV_PAGEGATE_R(25)
    // 26: the page executable interface (not counted), or null.
    virtual void* piGetExePage() { return nullptr; }
    KV_PAGEGATE_R(27) KV_PAGEGATE_R(28)
    // 29: the main page interface of the named page element of that
    // element type, with a reference for the caller; null with the error
    // filled when there is none.
    virtual IPagePrincipale* piGetPagePrincipale(const wchar_t* pszPage, int nTypeElement, IVM* piVM,
                                                 CXError* pclErreur) {
        return nullptr;
    }

    // The page executable of the gate the calling module holds (slot 26);
    // defined by the module that keeps a gate (the groupware's).
    static void* s_piGetExePage();

    static constexpr int SLOT_RELEASE = 0;
    static constexpr int SLOT_GET_OBJET_PAGE = 1;
    static constexpr int SLOT_REND_OBJET_PAGE = 2;
    static constexpr int SLOT_GET_PROPRIETE = 11;
    static constexpr int SLOT_OUVRE_PAGE_MODALE = 17;
    static constexpr int SLOT_REND_BIBLIOTHEQUE_DISPONIBLE = 19;
    static constexpr int SLOT_GET_EXE_PAGE = 26;
    static constexpr int SLOT_GET_PAGE_PRINCIPALE = 29;
    static constexpr int PROP_NOM = 0;
    static constexpr int PROP_TYPE = 2;
    static constexpr int PROP_LIBELLE = 3;
    static constexpr int PROP_NOM_COMPLET = 62;
    static constexpr int PROP_NB_LIGNE = 14;
    static constexpr int PROP_VALEUR = 1;

protected:
    ~IPageGate() = default;
};

#undef KV_PAGEGATE_R

constexpr int PAGEGATE_PROXY = 19;
constexpr int PAGEGATE_COMPOSANTE = 31;
constexpr const wchar_t* PAGEGATE_NOM = L"PageGate";
