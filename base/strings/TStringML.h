// A text tagged with the language it is written in, as the development
// environment's multilingual resources use it. Nothing in the modules calls
// it yet; it is part of the base library so that the library is whole.
#pragma once
#include "base/strings/Tstring.h"
#include "base/text/Langue.h"

class CTStringML {
public:
    // An empty text in the language.
    explicit CTStringML(eLANGUE eLangue);
    CTStringML(const CTString& sTexte, eLANGUE eLangue);
    CTStringML(const CTStringML& s) = default;
    CTStringML& operator=(const CTStringML& s) = default;
    // Replaces the text; the language stays.
    CTStringML& operator=(const wchar_t* psz);

    // Equal when the languages and the texts (character for character) are.
    bool operator==(const CTStringML& s) const;
    bool operator!=(const CTStringML& s) const { return !(*this == s); }
    // -2 when the languages differ, otherwise STR_nCompareW of the texts
    // with the options.
    int nCompare(const CTStringML& s, unsigned int nOptions) const;

    // Sets the language; answers the previous one.
    eLANGUE eSetLangue(eLANGUE eLangue);
    eLANGUE eGetLangue() const { return m_eLangue; }
    const CTString& sGetTexte() const { return m_sTexte; }

private:
    CTString m_sTexte;
    eLANGUE m_eLangue;
};
