// Kept comments and blank lines: the lists a parsed document attaches to its
// nodes (YAML::detail::presentation) and the counted object that hands one
// list to the caller or to the writer (CPresentationYAML).
#pragma once
#include <string>
#include <vector>

#include "base/abi/IYAML.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/kldstr.h"

namespace YAML {
class Emitter;
namespace detail {

// An ordered list of line breaks and comments.
struct presentation {
    struct bloc {
        uint32_t nType;      // BLOC_RETOUR or BLOC_COMMENTAIRE
        std::string sTexte;  // the comment's UTF-8 text without "#"
    };
    enum : uint32_t { BLOC_RETOUR = 0, BLOC_COMMENTAIRE = 1 };

    std::vector<bloc> tabBlocs;

    void AjouteRetour() { tabBlocs.push_back({BLOC_RETOUR, std::string()}); }
    void AjouteCommentaire(std::string sTexte) { tabBlocs.push_back({BLOC_COMMENTAIRE, std::move(sTexte)}); }
    // Joins a copy of clSuite's entries after these: a line break separates
    // two lists that both hold something.
    void Joint(const presentation& clSuite);
};

}  // namespace detail
}  // namespace YAML

// The walk of a list's entries.
class CVisiteurBlocsYAML {
public:
    virtual void OnLineBreak() = 0;
    virtual void OnComment(const std::string& sTexte) = 0;
    void Parcourt(const std::vector<YAML::detail::presentation::bloc>& tabBlocs);

protected:
    ~CVisiteurBlocsYAML() = default;
};

class CPresentationYAML final : public CImplAddRefRelease<IPresentationYAML> {
public:
    CPresentationYAML() = default;
    // Takes the node list's entries over; the node's list is left empty.
    explicit CPresentationYAML(YAML::detail::presentation& clNoeud) { m_tabBlocs.swap(clNoeud.tabBlocs); }
    // Takes the entries of a list made for the caller.
    explicit CPresentationYAML(std::vector<YAML::detail::presentation::bloc>&& tabBlocs)
        : m_tabBlocs(std::move(tabBlocs)) {}

    int vnGetVersionIPresentationYAML() override { return 1; }
    CXYString<wchar_t> vcszGetPresentation() override;
    void vSetPresentation(const wchar_t* pszTexte) override;

    // Writes the entries into the emitter: a line break, or a comment.
    void Genere(YAML::Emitter& clEmetteur) const;

    const std::vector<YAML::detail::presentation::bloc>& tabGetBlocs() const { return m_tabBlocs; }

private:
    ~CPresentationYAML() override = default;
    std::vector<YAML::detail::presentation::bloc> m_tabBlocs;
};
