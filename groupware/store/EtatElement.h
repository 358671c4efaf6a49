// One element of a rights table: an element name (as the library gives it,
// possibly with the window name and a point before it) and the state merged
// for it from the user's own configuration and those of the user's groups.
// Counted: the table's array and its name index each hold one reference.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"
#include "base/strings/Tstring.h"
#include "groupware/store/HashStringToPtr.h"

class IEtatElement : public IInterfaceAddRefRelease {};

class CEtatElement : public CImplInterfaceAddRefRelease<IEtatElement, CAddRefRelease> {
public:
    explicit CEtatElement(const wchar_t* pszElement) : m_sElement(pszElement) {}

    CTString m_sElement;
    // The merged state (eGPW_ETAT): 1 while no source gave one.
    int32_t m_eEtat = 1;
    // Created during the current level of the merge (the user, the direct
    // groups, each level of parent groups); cleared after each level.
    int32_t m_bNouveau = 1;
    // Group contributions counted for the element.
    int32_t m_nNbGroupe = 0;
    // The state is the user's own: no group may change it.
    int32_t m_bVerrouille = 0;
    // The direct group whose branch gave the current state.
    int32_t m_nIndiceGroupe = 0;
};
