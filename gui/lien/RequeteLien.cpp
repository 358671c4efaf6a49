/*
 * Resolves a name through the virtual machine's query descriptions, taking the effective name from
 * the one found.
 */
#include "gui/lien/RequeteLien.h"

#include "base/abi/IDescriptionRequeteKL.h"
#include "base/abi/IVM.h"
#include "base/strings/Tstring.h"

bool bNomRequeteApplication(IVM* piVM, const wchar_t* pszNom, CTString* psNomEffectif,
                            IDescriptionRequeteKL** ppiRequete) {
    // Cleared before the checks, so each failing return leaves null here.
    if (ppiRequete) *ppiRequete = nullptr;
    if (!piVM || !pszNom || !*pszNom) return false;
    IDescriptionRequeteKL* piRequete = piVM->piGetDescriptionRequete(pszNom);
    // On failure *psNomEffectif keeps its previous text.
    if (!piRequete) return false;
    *psNomEffectif = piRequete->vpszGetNomEffectif();
    if (ppiRequete) *ppiRequete = piRequete;
    return true;
}
