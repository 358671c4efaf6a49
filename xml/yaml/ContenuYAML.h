// YAML documents for the virtual machine: the factory behind proxy 565 of
// the module, a parsed document, and the member, mapping and sequence views
// that a walk lends to the caller's visitor for one call each. A walk goes
// down only as far as the visitor asks: veParcourt makes exactly one visit,
// and the visitor calls veParcourtMembre / veParcourtElement on the view it
// receives to go further.
#pragma once
#include <memory>
#include <string>

#include "base/abi/IYAML.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/NomStandard.h"
#include "base/strings/kldstr.h"
#include "xml/yaml/LecteurYAML.h"

class CAny;

constexpr unsigned int kXML_ERR_YAML_INVALIDE = 40138;  // the text is not a YAML document

// A member's name handed to the visitor: the text lives in the member; the
// standard form (standard-name mapping 3) is built on first demand.
class CNomStandardPile final : public CNomStandard {
public:
    explicit CNomStandardPile(const wchar_t* pszNom) : CNomStandard(pszNom ? pszNom : L"") {}
    CNomStandardPile(const CNomStandardPile&) = delete;
    CNomStandardPile& operator=(const CNomStandardPile&) = delete;
    ~CNomStandardPile() = default;

protected:
    void __vConstruitNomStandard() const override;

private:
    mutable std::wstring m_sNomStandard;
};

// The language value of a scalar node (see the walk); for the tests and the
// walk alike.
void YAML_ValeurScalaire(const SNoeudYAML& clNoeud, CAny& clValeur);
// The null value of the walk: an 8-bit string with the NULL flag.
void YAML_ValeurNulle(CAny& clValeur);

namespace YAML {

// The one walk step of a node: a value, a mapping or a sequence visit.
void s_Parcourt(SNoeudYAML* pNoeud, IVisiteurYAML& clVisiteur);

class CFactoryYAML final : public IFactoryYAML {
public:
    int vnGetVersionIFactoryYAML() override { return 1; }
    IElementYAML* vpiAnalyse(const char* pszTexte, CXError* pclErreur) override;
    IGenerateurYAML* vpiConstruitGenerateur(CXError* pclErreur) override;
    IPresentationYAML* vpiConstruitPresentation() override;
};

class CContenuYAML final : public CAddRefRelease, public IElementYAML {
public:
    explicit CContenuYAML(std::unique_ptr<CDocumentYAML> pclDocument) : m_pclDocument(std::move(pclDocument)) {}

    int vnGetVersionIElementYAML() override { return 1; }
    void vAddRef() override { AddRef(); }
    void vRelease() override { Release(); }
    int veParcourt(IVisiteurYAML& clVisiteur) override;
    void vSetPointeurOpaque(void*) override {}
    void* vpGetPointeurOpaque() override { return nullptr; }
    IPresentationYAML* vpiGetPresentationAvant() override;
    IPresentationYAML* vpiGetPresentationInterne() override { return nullptr; }
    IPresentationYAML* vpiGetPresentationApres() override;
    CXYString<wchar_t> vcszGetNomAlias() override { return CXYString<wchar_t>(); }
    CXYString<wchar_t> vcszGetTag() override { return CXYString<wchar_t>(); }

    SNoeudYAML* pclGetRacine() const { return m_pclDocument->pclGetRacine(); }

private:
    ~CContenuYAML() override = default;
    std::unique_ptr<CDocumentYAML> m_pclDocument;
};

// A member of a mapping (key and value) or an element of a sequence (no
// key); lives on the walker's stack for one visit; not counted.
class CMembreYAML final : public IElementYAML {
public:
    CMembreYAML(SNoeudYAML* pCle, SNoeudYAML* pValeur);
    CMembreYAML(const CMembreYAML&) = delete;
    CMembreYAML& operator=(const CMembreYAML&) = delete;
    ~CMembreYAML() = default;

    const wchar_t* pszGetNom() const { return m_sNom.pszGet(); }

    int vnGetVersionIElementYAML() override { return 1; }
    void vAddRef() override {}
    void vRelease() override {}
    int veParcourt(IVisiteurYAML& clVisiteur) override;
    void vSetPointeurOpaque(void* p) override;
    void* vpGetPointeurOpaque() override { return m_pValeur ? m_pValeur->pOpaque : nullptr; }
    IPresentationYAML* vpiGetPresentationAvant() override;
    IPresentationYAML* vpiGetPresentationInterne() override;
    IPresentationYAML* vpiGetPresentationApres() override;
    CXYString<wchar_t> vcszGetNomAlias() override;
    CXYString<wchar_t> vcszGetTag() override;

private:
    CXYString<wchar_t> m_sNom;
    SNoeudYAML* m_pCle;
    SNoeudYAML* m_pValeur;
};

class CObjetYAML final : public IObjetYAML {
public:
    explicit CObjetYAML(SNoeudYAML* pNoeud) : m_pNoeud(pNoeud) {}
    int vnGetVersionIObjetYAML() override { return 1; }
    int veParcourtMembre(IVisiteurYAML& clVisiteur) override;
    IPresentationYAML* vpiGetPresentationAvant() override;
    IPresentationYAML* vpiGetPresentationApres() override;

private:
    SNoeudYAML* m_pNoeud;
};

class CTableauYAML final : public ITableauYAML {
public:
    explicit CTableauYAML(SNoeudYAML* pNoeud) : m_pNoeud(pNoeud) {}
    int vnGetVersionIObjetYAML() override { return 1; }
    int vnGetNbElement() override { return m_pNoeud ? static_cast<int>(m_pNoeud->tabEnfants.size()) : 0; }
    int veParcourtElement(IVisiteurYAML& clVisiteur) override;

private:
    SNoeudYAML* m_pNoeud;
};

}  // namespace YAML

// The module's one factory (proxy 565).
IFactoryYAML* piGetFactoryYAML();
