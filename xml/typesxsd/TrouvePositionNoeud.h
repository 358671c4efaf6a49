// The particle visitor that finds where a new child goes so that the
// children of a node stay in schema order: it walks the content model with
// a cursor over the existing children, moving the cursor past the run of
// children of each name the schema puts before the new one.
#pragma once
#include <libxml/tree.h>

#include "xml/schema/GestionContenuXSD.h"

class CTrouvePositionNoeud : public IVisiteurParticule {
public:
    // The cursor starts at the parent's first child that is not text.
    CTrouvePositionNoeud(xmlNodePtr pParent, const char* pszNom);
    virtual ~CTrouvePositionNoeud() = default;

    int veParcoursElementXSDAny(IElementXSD* piElement) override;
    int veParcoursTypeXSD(ITypeXSD* piType) override;
    int veParcoursElementXSD(IElementXSD* piElement) override;

    // The child before which the new node goes; null: at the end.
    xmlNodePtr pGetCurseur() const { return m_pCurseur; }

    // The first node from pNoeud on that is neither text nor CDATA, or null.
    static xmlNodePtr s_pSauteTexte(xmlNodePtr pNoeud);

private:
    // 1 (go on) or 0 (stop) for a visited name.
    int _eVisite(const char* pszNomVisite);
    // Moves the cursor past the first run of children named pszNom.
    void _PasseNom(const char* pszNom);

    xmlNodePtr m_pCurseur;
    const char* m_pszNom;  // not owned
};
