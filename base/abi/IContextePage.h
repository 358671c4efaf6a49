// The virtual machine's page context in the web-server runtime (IVM slot 160
// hands it out, null outside a page request): the connectors' browser step
// (slots 0 and 1, IContextePageOAuth.h) and the groupware's web page mode:
// whether the page runs in the page mode, the session elements that live
// from one page request to the next, the current page and its language.
// Slot order below is the interface's table; never reorder it.
#pragma once
#include "base/abi/IContextePageOAuth.h"

class CXError;
class ISessionQSxElement;

// The page being run, as the page context hands it out (slot 13).
class IPageContexte {
public:
    virtual void _vReserve0() {}
    virtual void _vReserve1() {}
    virtual void _vReserve2() {}
    // 3: the page's name (valid while the page runs).
    virtual const wchar_t* pszGetNom() const = 0;

protected:
    ~IPageContexte() = default;
};

class IContextePage : public IContextePageOAuth {
public:
    // 2: non-zero in its low byte when the page runs in the page mode.
    virtual int vnModePage() = 0;
    virtual void _vReserve3() {}
    virtual void _vReserve4() {}
    virtual void _vReserve5() {}
    virtual void _vReserve6() {}
    virtual void _vReserve7() {}
    virtual void _vReserve8() {}
    virtual void _vReserve9() {}
    virtual void _vReserve10() {}
    virtual void _vReserve11() {}
    // 12: declares a session element: the context takes a reference and,
    // when it kept the bytes of an element of that name from an earlier
    // request, restores them into it (vbSetDonnees). False when the element
    // cannot be declared (reason in the error).
    virtual bool vbDeclareElement(ISessionQSxElement* piElement, CXError* pclErreur) = 0;
    // 13: the current page, null when none.
    virtual IPageContexte* piGetPageCourante() = 0;
    virtual void _vReserve14() {}
    // 15: sets the page's language number.
    virtual void vSetLangue(int nLangue) = 0;
    // 16: withdraws a session element (nReserve 0): its reference is
    // released and its kept bytes forgotten. False when it was not declared.
    virtual bool vbRetireElement(ISessionQSxElement* piElement, CXError* pclErreur, int nReserve) = 0;

protected:
    ~IContextePage() = default;
};
