// A text item of 5 characters named "code", as the node and filter tests bind
// it to a column.
#pragma once
#include "base/abi/ITableDesc.h"
#include "base/values/Any.h"

// Describes a fixed-length 8-bit text column to the nodes: the item acts as its own single
// component, and the description it hands out carries the length of 5 that padding relies on.
class CDescriptionTexte5 final : public INAItemDescription {
public:
    int nGetTaille(int) override { return 5; }
};
class CItemTexte5 final : public IItem {
public:
    int nGetTypeRubrique() override { return 2; }
    int nGetNbComposante() override { return 1; }
    // Ignores the index and answers the item itself, so walking its one component comes back to
    // the same object, name and type.
    IItem* piGetComposante(int) override { return this; }
    const wchar_t* pszGetNom() override { return L"code"; }
    const wchar_t* pszGetNomComposante() override { return L"code"; }
    bool bComposee() override { return false; }
    uint32_t dwGetFlags() override { return 0; }
    uint32_t dwGetFlagsComposante(int) override { return 0; }
    // Points into the item, so the description is valid only while the item lives.
    INAItemDescription* piGetDescription() override { return &m_description; }
    int nGetTypeKL() override { return ANYTYPE_KLDSTRA; }
    const wchar_t* pszGetNomCollation() override { return L""; }
    uint32_t dwGetCollation() override { return 0; }
    const wchar_t* pszGetNomPourComposante(IItem*) override { return L"code"; }
    const wchar_t* pszGetNomCompare() override { return L"code"; }

private:
    CDescriptionTexte5 m_description;
};
