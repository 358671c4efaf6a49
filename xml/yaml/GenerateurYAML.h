// The YAML writer: a stream of calls (mappings, members, sequences, values,
// anchors, aliases, kept comments) written through yaml-cpp's emitter with
// its default settings. Emitter errors stop the output silently.
#pragma once
#include <yaml-cpp/emitter.h>

#include "base/abi/IYAML.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/kldstr.h"

class CGenerateurYAML final : public CAddRefRelease, public IGenerateurYAML {
public:
    CGenerateurYAML() = default;

    int vnGetVersionIGenerateurYAML() override { return 3; }
    void vAddRef() override { AddRef(); }
    void vRelease() override { Release(); }
    // The presentation must be one of this module's.
    void vGenereCommentaire(IPresentationYAML* piPresentation, bool bRetour) override;
    bool vbGenereValeur(const CAny* pclValeur) override;
    void vPreGenereObjet() override { m_clEmetteur << YAML::BeginMap; }
    void vPreGenereMembre(const wchar_t* pszNom) override;
    void vPostGenereMembre(uint32_t) override {}
    void vPostGenereObjet(uint32_t) override { m_clEmetteur << YAML::EndMap; }
    void vPreGenereTableau() override { m_clEmetteur << YAML::BeginSeq; }
    void vPreGenereElement() override { m_clEmetteur << YAML::Block; }
    void vPostGenereElement(uint32_t) override {}
    void vPostGenereTableau(uint32_t) override { m_clEmetteur << YAML::EndSeq; }
    // A copy of the text so far; an empty string object when there is none.
    CXYString<char> vcszGetYAML() override;
    CXError* vpclGetErreur() override { return nullptr; }
    void vGenereAncre(const wchar_t* pszNom) override;
    void vGenereAlias(const wchar_t* pszNom) override;
    // Tags are not written.
    void vGenereTag(const wchar_t*) override {}

private:
    ~CGenerateurYAML() override = default;
    void _EcritUTF8(const wchar_t* psz, int n);

    YAML::Emitter m_clEmetteur;
};
