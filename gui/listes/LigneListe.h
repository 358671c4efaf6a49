// The language object of one line of a list box (the list's name followed
// by a line number in brackets): it holds the list and a line and answers
// for that line. This is the least the list needs to hand one out; the
// row-object issue of the shared list logic completes its properties.
#pragma once
#include <cstdint>
#include <limits>

#include "gui/objet/ObjetAPCodeOBJ.h"

class CChampListe;

class CLigneListe final : public CObjetAPCodeOBJ {
public:
    // The line not added yet; -1 stands for no line.
    static constexpr int64_t LIGNE_A_AJOUTER = std::numeric_limits<int64_t>::max();

    // Holds one reference on the list, so that the object never outlives it.
    CLigneListe(CChampListe* pclListe, int64_t llLigne);
    ~CLigneListe() override;
    CLigneListe(const CLigneListe&) = delete;
    CLigneListe& operator=(const CLigneListe&) = delete;

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 52; }
    int _nvGetNomTypeID() override { return 742; }
    // The list's machine and database context.
    IVM* piGetVM() override;
    INQContextExtended* pclGetNQContext() override;
    CChampListe* pclGetListe() const { return m_pclListe; }
    int64_t llGetLigne() const { return m_llLigne; }
    // Whether the object stands for a line the list has.
    bool bLigneExiste() const;
    // The line's value; an empty text for no line, the line not added yet
    // or a line the list does not have.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;

private:
    CChampListe* m_pclListe;  // one reference
    int64_t m_llLigne;
};
