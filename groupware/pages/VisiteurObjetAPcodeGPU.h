// The visitor the groupware hands to a page's walk (IPagePrincipale slot
// 212): it records every page object it is offered into a control tree
// (CTabInfoChamp), named by one of two rules, and tells the walk to skip
// the inside of groups of controls (type 58).
#pragma once
#include <cstdint>

#include "base/abi/IObjetAPCodePage.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"

class CAny;
class CInfoChamp;
class CTabInfoChamp;

class CVisiteurObjetAPcodeGPU : public IVisiteurObjetAPcode {
public:
    // nNommage non-zero: the enumeration naming (names climbed through the
    // rights parents); 0: the full-name naming (property 62). nLangue 0
    // gives the objects' own type names.
    CVisiteurObjetAPcodeGPU(CTabInfoChamp* pclTab, int nNommage, int nLangue);
    ~CVisiteurObjetAPcodeGPU() override = default;

    int veVisiteObj(IObjetAPCodeOBJ* pi) override;
    int veVisitePage(IObjetAPCodePage* pi) override;
    // Report objects are not recorded.
    int veVisiteEtat(IObjetAPCodeETA*) override { return VISITE_ARRETE; }

    // The name of an object by the visitor's rule; false when the rule
    // fails (the full-name naming without page interface or property).
    bool bGetNom(IObjetAPCodePage* pi, CXYString<wchar_t>* psNom);

private:
    int __eVisiteObj(IObjetAPCodePage* pi);
    bool __bLitPropriete(IObjetAPCodePage* piPage, int nPropriete, CAny* pclValeur);
    bool __bNomEnumeration(IObjetAPCodePage* pi, CXYString<wchar_t>* psNom);
    bool __bNomComplet(IObjetAPCodePage* pi, CXYString<wchar_t>* psNom);

    CXError m_clErreur;  // the gate's errors, never reported
    CTabInfoChamp* m_pclTab;
    int32_t m_nNommage;
    int32_t m_nLangue;
};
