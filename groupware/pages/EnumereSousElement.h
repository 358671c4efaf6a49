// The enumerations of the sub-elements of a page (EnumereSousElement) in
// progress, kept between calls by the module object under the name they
// were started with: each holds the selection a visitor made over the
// module's control tree (groupware/pages/VisiteurElementChampGPU.h) and the
// walk context of the same name.
#pragma once
#include <cstdint>

#include "base/strings/TemplateHashTableNomLogique.h"

class CCtxParcours;
class CTabInfoChamp;
class CVisiteurElementChampGPU;

// One enumeration in progress: the position of the next name in its
// visitor's selection, the visitor, and the walk context of the same name
// (owned; destroyed with the enumeration, or earlier with its parent
// context, which then clears the pointer). The tree generation tells
// whether the selection still points into the tree it was made over.
struct STCtxEnumSousElement {
    STCtxEnumSousElement() = default;
    STCtxEnumSousElement(const STCtxEnumSousElement&) = delete;
    STCtxEnumSousElement& operator=(const STCtxEnumSousElement&) = delete;
    ~STCtxEnumSousElement();
    // Takes the walk context (null passes).
    void SetParcours(CCtxParcours* pcl);

    int nIndex = 0;
    CVisiteurElementChampGPU* pclVisiteur = nullptr;
    CCtxParcours* pclParcours = nullptr;
    uint32_t nGenerationArbre = 0;
};

// The enumerations in progress by name; destroys those it still holds.
class CTableEnumSousElement
    : public CTemplateHashTableNomLogique<CXYString<wchar_t>, STCtxEnumSousElement*, const wchar_t*> {
public:
    ~CTableEnumSousElement() { DetruitTout(); }
    // Destroys and removes every enumeration.
    void DetruitTout();
    // Destroys and removes the newest enumeration of that name; false when none.
    bool bDetruit(const wchar_t* pszNom);
};

// The module object's control tree: created with the module object, shared
// by reference count, released with it.
class CArbreCompoGPU {
public:
    CArbreCompoGPU();
    ~CArbreCompoGPU();
    CArbreCompoGPU(const CArbreCompoGPU&) = delete;
    CArbreCompoGPU& operator=(const CArbreCompoGPU&) = delete;
    CTabInfoChamp* operator->() const { return m_pclTab; }
    CTabInfoChamp* pclGet() const { return m_pclTab; }

private:
    CTabInfoChamp* m_pclTab;
};
