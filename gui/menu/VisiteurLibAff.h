// The visitor of the captions an object shows: a menu option presents each
// caption it draws on a background of its own (the normal and selected
// entries of a main menu and of a popup) with the colours it draws them in,
// so that a caller can check or record what the user sees. Reached through
// the option's interface (IOptionMenu::vVisiteLibelleAffiche); the caller
// implements it.
#pragma once
#include <cstdint>

class ILibelle;

class IVisiteurLibAff {
public:
    // One caption: its text and background colours (CCouleur values; an
    // automatic colour is already the system's menu colour of that caption)
    // and its interface, valid for the call only (no reference handed over).
    virtual void vVisiteLibelle(uint32_t clTexte, uint32_t clFond, ILibelle* piLibelle) = 0;

protected:
    ~IVisiteurLibAff() = default;
};
