/*
 * Turns a kept list of line breaks and comments into either one wide string or emitter output.
 * Both go through the same walk, which hands the entries in order to a small visitor local to the
 * method. Setting a text replaces the whole list.
 */
#include "xml/yaml/PresentationYAML.h"

#include <yaml-cpp/emitter.h>
#include <yaml-cpp/emittermanip.h>

#include "base/strings/kldstrConversion.h"

void YAML::detail::presentation::Joint(const presentation& clSuite) {
    // Checked first so that an empty suffix adds no stray break; lists of 2 and 3 entries give 6.
    if (clSuite.tabBlocs.empty()) return;
    if (!tabBlocs.empty()) AjouteRetour();
    tabBlocs.insert(tabBlocs.end(), clSuite.tabBlocs.begin(), clSuite.tabBlocs.end());
}

void CVisiteurBlocsYAML::Parcourt(const std::vector<YAML::detail::presentation::bloc>& tabBlocs) {
    for (const auto& b : tabBlocs) {
        if (b.nType == YAML::detail::presentation::BLOC_RETOUR) {
            OnLineBreak();
        } else if (b.nType == YAML::detail::presentation::BLOC_COMMENTAIRE) {
            // An entry of another type is skipped silently.
            OnComment(b.sTexte);
        }
    }
}

CXYString<wchar_t> CPresentationYAML::vcszGetPresentation() {
    class CVisiteurPresentation final : public CVisiteurBlocsYAML {
    public:
        // Breaks become CR LF and comments keep no "#", so "a", break, "b" reads "a\r\nb".
        void OnLineBreak() override { m_s += L"\r\n"; }
        void OnComment(const std::string& sTexte) override {
            CXYString<wchar_t> s = UTF8_To_CWString(sTexte.data(), static_cast<int>(sTexte.size()));
            if (s.nGetLength() > 0) m_s.append(s.pszGet(), static_cast<size_t>(s.nGetLength()));
        }
        std::wstring m_s;
    } clVisiteur;
    clVisiteur.Parcourt(m_tabBlocs);
    CXYString<wchar_t> sResultat;
    if (!clVisiteur.m_s.empty()) sResultat.nAffecteConversion(clVisiteur.m_s.c_str(), static_cast<int>(clVisiteur.m_s.size()));
    return sResultat;
}

void CPresentationYAML::vSetPresentation(const wchar_t* pszTexte) {
    m_tabBlocs.clear();
    std::string sTexte;
    if (pszTexte && *pszTexte) {
        CXYString<char> s = PCWSTR_To_UTF8(pszTexte);
        if (s.nGetLength() > 0) sTexte.assign(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    }
    // The text stays one entry even if it holds line breaks, and null or empty text still leaves
    // one empty comment, not an empty list.
    m_tabBlocs.push_back({YAML::detail::presentation::BLOC_COMMENTAIRE, std::move(sTexte)});
}

void CPresentationYAML::Genere(YAML::Emitter& clEmetteur) const {
    class CVisiteurPresentation final : public CVisiteurBlocsYAML {
    public:
        explicit CVisiteurPresentation(YAML::Emitter& e) : m_e(e) {}
        void OnLineBreak() override { m_e << YAML::Newline; }
        // The emitter writes the "#" itself, which is why the entries are stored without it.
        void OnComment(const std::string& sTexte) override { m_e << YAML::Comment(sTexte); }
        YAML::Emitter& m_e;
    } clVisiteur(clEmetteur);
    clVisiteur.Parcourt(m_tabBlocs);
}
