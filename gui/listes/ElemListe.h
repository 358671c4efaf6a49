// The counted row element of a list read from a data file: the row's record
// (its data, style, saved engine position, object position and flags), held
// by the direct access's cache and by every saved row that keeps it. The
// element's owner frees the record's content when the last reference goes.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/LigneSaved.h"

class CElemListe : public CAddRefRelease {
public:
    // Flag of the record: the row's data has not been read yet.
    static constexpr uint32_t NON_LU = 0x10;

    // An empty record (no data, position -1), one reference. A null owner
    // frees nothing.
    explicit CElemListe(IProprietaireElemListe* piProprietaire) : m_piProprietaire(piProprietaire) {}
    // The owner frees the record's content.
    ~CElemListe() override;
    CElemListe(const CElemListe&) = delete;
    CElemListe& operator=(const CElemListe&) = delete;

    // The new count; the element is gone when it reaches 0.
    int32_t nRelease() { return Release(); }

    STElemListe& stGet() { return m_stElem; }
    const STElemListe& stGet() const { return m_stElem; }
    // The saved engine position of the row's record (-1 none).
    int32_t hGetPosition() const { return m_stElem.nPosFichier; }
    void SetPosition(int32_t hPosition) { m_stElem.nPosFichier = hPosition; }

    IProprietaireElemListe* piGetProprietaire() const { return m_piProprietaire; }
    // For an owner that goes first: the record is then left as it is.
    void DetacheProprietaire() { m_piProprietaire = nullptr; }

private:
    STElemListe m_stElem;
    IProprietaireElemListe* m_piProprietaire;
};
