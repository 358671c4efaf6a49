// A list of languages with their display labels, in display order, as the
// development environment's multilingual resources use it; the static
// language tables come from CListeLangueTables. Nothing in the modules calls
// the list yet: the operations that need the environment's language
// catalogue answer empty values (0 or null).
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/text/Langue.h"

class CTString;
struct _stMyModuleInfo;

class CListeLangue : public CListeLangueTables {
public:
    // Capacity of a label, terminating zero included.
    static constexpr int TAILLE_LIBELLE = 101;

    // One record per language.
    struct stINFOLANGUE {
        eLANGUE eLangue;
        wchar_t szLibelle[TAILLE_LIBELLE];  // zero-terminated
        int32_t nIndiceImage;               // index of the language's flag image
        int32_t nNumLangue;                 // number of the language in the list's owner
    };
    static_assert(sizeof(wchar_t) != 4 || sizeof(stINFOLANGUE) == 416);
    static_assert(offsetof(stINFOLANGUE, szLibelle) == 4);

    CListeLangue();
    CListeLangue(const CListeLangue&) = delete;
    // Empties this list; nothing is copied.
    CListeLangue& operator=(const CListeLangue&);
    // Does nothing.
    CListeLangue& operator+=(const CListeLangue&) { return *this; }

    // The record of the language when listed; otherwise a new record at the
    // end whose label is the module's resource string nResource (framework
    // language). The record stays valid until the list changes. The module
    // resources are read in base/resources/ListeLangueLibelle.cpp.
    stINFOLANGUE* AjoutLangue(const _stMyModuleInfo* pModule, eLANGUE eLangue, unsigned int nResource);
    // Does nothing.
    void AjoutLangue(eLANGUE) {}
    // Removes the language's record; nothing for an absent language.
    void SupprimeLangue(eLANGUE eLangue);
    // Removes every record and frees the storage.
    void SupprimeTout();

    int nGetNbLangue() const { return m_tabInfo.nGetNbElement(); }
    // Position of the language's record, -1 when absent.
    int _nIndiceLangue(eLANGUE eLangue) const;
    // Moves the language's record to nIndex, shifting the others; nothing
    // when nIndex is outside the list or the language is absent.
    void SetIndiceLangue(eLANGUE eLangue, int nIndex);

    // For an absent language: an empty label, -1 for the numbers.
    const wchar_t* pszLibelleLangue(eLANGUE eLangue) const;
    int nNumLangue(eLANGUE eLangue) const;
    int nIndiceImage(eLANGUE eLangue) const;

    // Left empty in this build (no language catalogue).
    eLANGUE eGetLangueKL(int) const { return static_cast<eLANGUE>(0); }
    const wchar_t* pszAbrevLangue(eLANGUE) const { return nullptr; }
    // Empties *psLibelle.
    static void RemplitLibelleLangue(CTString* psLibelle, eLANGUE eLangue);
    static void TRACELANGUE(int, const CListeLangue&) {}
    static eLANGUE s_eGetLangueKL(int) { return static_cast<eLANGUE>(0); }
    static int s_nGetLangue(eLANGUE) { return 0; }
    static int s_nIndiceImage(eLANGUE) { return 0; }
    static int s_nGetNbLangueConnue() { return 0; }
    static eLANGUE s_eGetIndice2Langue(int) { return static_cast<eLANGUE>(0); }
    static const wchar_t* s_pszAbrevLangue(eLANGUE) { return nullptr; }
    static const wchar_t* s_pszSystemLocal(eLANGUE) { return nullptr; }

private:
    const stINFOLANGUE* _pstCherche(eLANGUE eLangue) const;

    CTTableau<stINFOLANGUE> m_tabInfo;
};
