// What a data link makes of item values: language types of items, key
// status, composite keys as text, enumerations, default values.
#include <cstring>
#include <vector>

#include "base/abi/IResolveurKL.h"
#include "base/abi/IVM.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/lien/LienInterne.h"
#include "gui/lien/LienNQ.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvlien {
// Engine item types 1 to 38 to language type codes.
constexpr uint8_t gtabTypeKL[39] = {
    0,                                   // 0: none
    9,   18, 7,  6,   8,   11,  12, 5, 3, 128,  // 1-10
    129, 2,  12, 128, 18,  28,  10, 28, 9, 5,   // 11-20
    18,  4,  28, 26,  27,  17,  1,  8, 110, 110,  // 21-30
    13,  135, 136, 154, 154, 155, 155, 18,      // 31-38
};
// Index 0 plus the engine types 1 to 38: the bounds tested in eGetKLTypeFromNQType must change
// together with this size.
static_assert(sizeof gtabTypeKL == 39);


// The effective name and the item of a link, or false.
bool bNoms(CLienNQ& clLien, CLienNQ::STLienUnFichierNQ& stLien, IVM* piVM, const wchar_t** ppszFichier) {
    *ppszFichier = clLien._pszGetNomFichierEffectif(stLien, piVM, nullptr);
    return *ppszFichier != nullptr;
}
}  // namespace kvlien

using namespace kvlien;

// Type 32 gives 135 and type 33 gives 136, the two codes that _GetValEnumOuCombiNQ handles.
// Several engine types share a code (1 and 19 both give 9), so the engine type cannot be found
// back from the result.
int CLienNQ::eGetKLTypeFromNQType(int nTypeNQ) {
    return nTypeNQ >= 1 && nTypeNQ <= 38 ? gtabTypeKL[nTypeNQ] : 0;
}

int CLienNQ::nGetTypeKLRubNQ(INQContextExtended* piContexte, IVM* piVM) {
    const wchar_t* pszFichier;
    if (!piContexte || !bNoms(*this, m_stLienPrimaire, piVM, &pszFichier)) return 0;
    CMoteurNQ clMoteur(piContexte);
    CDescriptionRubriqueNQ clDescription = clMoteur.DescriptionRubrique(pszFichier, m_stLienPrimaire.m_sRubrique.pszGet());
    if (!clDescription) {
        // An unknown item is an ordinary answer here, so the engine's error is cleared instead of
        // being left for the caller's next operation.
        clMoteur.bEffaceErreur();
        return 0;
    }
    return eGetKLTypeFromNQType(clDescription.nType());
}

bool CLienNQ::bRubriquePrimaireEstChaine(INQContextExtended* piContexte, IVM* piVM) {
    return bEstTypeChaine(nGetTypeKLRubNQ(piContexte, piVM));
}

bool CLienNQ::bVersRubriqueCle(INQContextExtended* piContexte, IVM* piVM) {
    if (!piContexte) return false;
    CMoteurNQ clMoteur(piContexte);
    STLienUnFichierNQ* tabLiens[3] = {&m_stLienPrimaire, &m_stLienSecondaire1, &m_stLienSecondaire2};
    for (STLienUnFichierNQ* pstLien : tabLiens) {
        // A link lacking a file or an item is passed over and does not count against the result;
        // when all three are empty the answer is therefore true.
        if (pstLien->m_sFichier.nTaille() == 0 || pstLien->m_sRubrique.nTaille() == 0) continue;
        const wchar_t* pszFichier;
        if (!bNoms(*this, *pstLien, piVM, &pszFichier)) return false;
        // The item tested is the one the link reads, not the m_sRubriqueCle on which a secondary
        // link is searched.
        CDescriptionRubriqueNQ clDescription = clMoteur.DescriptionRubrique(pszFichier, pstLien->m_sRubrique.pszGet());
        if (!clDescription) {
            clMoteur.bEffaceErreur();
            return false;
        }
        if (!clDescription.bEstCle()) return false;
    }
    return true;
}

CDescriptionRubriqueNQ CLienNQ::piGetDescriptionRubriqueMax(INQContextExtended* piContexte, IVM* piVM) {
    if (!piContexte) return {};
    STLienUnFichierNQ* pstLien = &m_stLienPrimaire;
    // Tested from the end of the chain backwards, so the farthest link that names a file wins. The
    // item name plays no part in this choice.
    if (m_stLienSecondaire2.m_sFichier.nTaille() != 0)
        pstLien = &m_stLienSecondaire2;
    else if (m_stLienSecondaire1.m_sFichier.nTaille() != 0)
        pstLien = &m_stLienSecondaire1;
    const wchar_t* pszFichier;
    if (!bNoms(*this, *pstLien, piVM, &pszFichier)) return {};
    CMoteurNQ clMoteur(piContexte);
    CDescriptionRubriqueNQ clDescription = clMoteur.DescriptionRubrique(pszFichier, pstLien->m_sRubrique.pszGet());
    if (!clDescription) clMoteur.bEffaceErreur();
    return clDescription;
}

bool CLienNQ::bGetValDefaultRubrique(INQContextExtended* piContexte, IVM* piVM, CAny* pclValeur) {
    // A formula takes precedence over the item's own default and needs no resolved file;
    // bCalculeValeur checks the context and the value itself.
    if (m_pclFormule) return m_pclFormule->bCalculeValeur(piContexte, pclValeur);
    const wchar_t* pszFichier;
    if (!piContexte || !pclValeur || !bNoms(*this, m_stLienPrimaire, piVM, &pszFichier)) return false;
    CMoteurNQ clMoteur(piContexte);
    CDescriptionRubriqueNQ clDescription = clMoteur.DescriptionRubrique(pszFichier, m_stLienPrimaire.m_sRubrique.pszGet());
    if (!clDescription) {
        clMoteur.bEffaceErreur();
        return false;
    }
    CAny clDefaut;
    // Indexes count from 1 here, so -1 (no index) and 0 both ask for element 1, while 3 stays 3.
    // The value is read into a local, which leaves the caller's value untouched on failure.
    if (!clDescription.bValeurDefaut(&clDefaut, m_stLienPrimaire.m_nIndice < 1 ? 1 : m_stLienPrimaire.m_nIndice))
        return false;
    *pclValeur = clDefaut;
    return true;
}

// ---------------------------------------------------------------------------
// Enumerations and combinations

void CLienNQ::_StrVersEnum(const CAny& clValeur, const CRubriqueNQ& clRubrique, CAny* pclSortie) {
    *pclSortie = clValeur;
    CAny clCourante;
    // The item's current value is read only to learn whether it holds an enumeration. The output
    // already has its copy of the input, so each early return below leaves a usable value.
    if (!clRubrique.bLit(&clCourante, -1)) return;
    if (clCourante.nGetTypeCode() != ANYTYPE_KLOBJET_135 || (clCourante.wGetType() & ANY_FLAG_NULL)) return;
    CDescriptionRubriqueNQ clDescription = clRubrique.Description();
    IEnumerationVM* piEnum = clDescription.piEnumeration();
    if (!piEnum) return;
    CAny clTravail;
    int nOk = 0;
    const CTString sTexte(pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk));
    for (const CDescriptionRubriqueNQ::STMembre& st : clDescription.tabMembres()) {
        if (!sTexte.bEstEgalI(st.sNom.c_str())) continue;
        CAny clMembre;
        CXError clErreur(KLL_pstGetMyModuleInfo());
        // The member is built from its declared spelling, not from the caller's text, whose case
        // may differ. If the enumeration refuses it, the output stays the plain copy.
        if (piEnum->vbVerifie(st.sNom.c_str(), &clMembre, &clErreur)) *pclSortie = clMembre;
        return;
    }
}

void CLienNQ::_GetValEnumOuCombiNQ(const CDescriptionRubriqueNQ& clDescription, int nType, const void* pData,
                                   size_t nTaille, CAny* pclSortie) {
    // The number is stored in the output first and replaced only when a member matches and is
    // accepted, so an unknown value still comes out as an unsigned integer. With a type other than
    // 135 or 136 the output is not touched.
    if (nType == ANYTYPE_KLOBJET_135) {
        uint32_t n = 0;
        // At most four bytes are copied and the rest stay zero, so an enumeration stored on one or
        // two bytes is read without going past its data.
        std::memcpy(&n, pData, nTaille < sizeof n ? nTaille : sizeof n);
        pclSortie->__SetType(ANYTYPE_KLUI4);
        pclSortie->SetValue(&n);
        // The member of that value, through the enumeration's own check.
        IEnumerationVM* piEnum = clDescription.piEnumeration();
        if (!piEnum) return;
        for (const CDescriptionRubriqueNQ::STMembre& st : clDescription.tabMembres()) {
            if (st.nValeur != static_cast<int64_t>(n)) continue;
            CAny clMembre;
            CXError clErreur(KLL_pstGetMyModuleInfo());
            if (piEnum->vbVerifie(st.sNom.c_str(), &clMembre, &clErreur)) *pclSortie = clMembre;
            return;
        }
    } else if (nType == ANYTYPE_KLOBJET_136) {
        // The stored bits of the combination, as an unsigned integer.
        uint64_t n = 0;
        std::memcpy(&n, pData, nTaille < sizeof n ? nTaille : sizeof n);
        pclSortie->__SetType(ANYTYPE_KLUI8);
        pclSortie->SetValue(&n);
    }
}

// ---------------------------------------------------------------------------
// Composite keys

bool CLienNQ::_bDecomposeCleCompose(const CDescriptionRubriqueNQ& clDescription, const CAny& clValeur,
                                    CTString* psTexte) {
    psTexte->Vide();
    if (!clDescription || !clDescription.bEstCleComposee()) return false;
    TAILLEANY nTotal = 0;
    const void* pvDonnees = nullptr;
    // A value without readable data is handled as zero bytes: the loop is not entered and the
    // result is true with an empty text.
    if (clValeur.nGetDataSize(&nTotal) != 0 || clValeur.nGetDataAdr(&pvDonnees) != 0 || !pvDonnees) nTotal = 0;
    const uint8_t* p = static_cast<const uint8_t*>(pvDonnees);
    size_t nReste = nTotal > 0 ? static_cast<size_t>(nTotal) : 0;
    const int nComposantes = clDescription.nNbComposante();
    // Components are numbered from 1. The loop ends when the bytes run out, so a shortened key
    // gives fewer parts and no trailing commas.
    for (int n = 1; n <= nComposantes && nReste > 0; ++n) {
        CDescriptionRubriqueNQ clComposante = clDescription.Composante(n);
        if (!clComposante) break;
        const int nType = eGetKLTypeFromNQType(clComposante.nType());
        size_t nTailleDeclaree = clComposante.nTaille() > 0 ? static_cast<size_t>(clComposante.nTaille()) : 0;
        // The declared size of a wide text counts characters, and each takes four bytes in the
        // key: 10 characters occupy 40 bytes.
        if (nType == ANYTYPE_KLPSTRW) nTailleDeclaree *= 4;
        size_t nLongueur = nTailleDeclaree;
        if (clComposante.bTailleVariable()) {
            nLongueur = 0;
            if (nReste >= 2) {
                // A variable-size component starts with its length on two bytes, low byte first:
                // 03 00 means 3 bytes of data. When fewer than two bytes remain, the component is
                // left empty and the loop ends after it.
                nLongueur = static_cast<size_t>(p[0] | (p[1] << 8));
                p += 2;
                nReste -= 2;
            } else {
                nReste = 0;
            }
        }
        // The copies below rely on this limit to stay inside the key's data when it is shorter
        // than its description says.
        if (nLongueur > nReste) nLongueur = nReste;
        CAny clPartie;
        if (nType == ANYTYPE_KLOBJET_135 || nType == ANYTYPE_KLOBJET_136) {
            _GetValEnumOuCombiNQ(clComposante, nType, p, nLongueur, &clPartie);
        } else if (nType == ANYTYPE_KLTIMEA && nLongueur <= 8) {
            clPartie.__SetType(ANYTYPE_KLPSTRA);
            clPartie.SetValueFromANSI(reinterpret_cast<const char*>(p), static_cast<TAILLEANY>(nLongueur));
        } else if (bEstTypeChaine(nType) || nType == ANYTYPE_KLBIN) {
            // Texts without the zeros that pad them to the declared size.
            size_t nUtile = nLongueur;
            if (nType == ANYTYPE_KLPSTRW) {
                // The extra zero element ends the text even when the component fills its whole
                // size. Bytes that do not make a full character are dropped: 10 bytes give 2
                // characters.
                std::vector<wchar_t> tab(nLongueur / sizeof(wchar_t) + 1, 0);
                std::memcpy(tab.data(), p, (nLongueur / sizeof(wchar_t)) * sizeof(wchar_t));
                clPartie.__SetType(ANYTYPE_KLPSTRW);
                clPartie.SetValueFromUNICODE(tab.data());
            } else if (nType == ANYTYPE_KLBIN) {
                // Binary data keeps its trailing zeros, since they may belong to the value.
                clPartie.__SetType(ANYTYPE_KLBIN);
                clPartie.SetValue(p, static_cast<TAILLEANY>(nUtile));
            } else {
                while (nUtile > 0 && p[nUtile - 1] == 0) --nUtile;
                std::vector<char> tab(nUtile + 1, 0);
                std::memcpy(tab.data(), p, nUtile);
                clPartie.__SetType(ANYTYPE_KLPSTRA);
                clPartie.SetValueFromANSI(tab.data());
            }
        } else if (nType != 0) {
            // Fixed-size values from their bytes, zero-extended.
            uint8_t abyValeur[64] = {};
            // The buffer is zeroed and larger than the short values copied into it, so SetValue
            // reads defined bytes even when the key is cut in the middle of a component.
            std::memcpy(abyValeur, p, nLongueur < sizeof abyValeur ? nLongueur : sizeof abyValeur);
            clPartie.__SetType(static_cast<uint16_t>(nType));
            clPartie.SetValue(abyValeur);
        }
        CAny clTravail;
        int nOk = 0;
        const wchar_t* pszPartie = L"";
        if (clPartie.nGetTypeCode() != ANYTYPE_VIDE) {
            if (!bEstTypeChaineUnicode(clPartie.nGetTypeCode())) {
                // The conversion works on a copy, so a failed cast leaves clPartie with its
                // original value for the call below.
                CAny clAnsi(clPartie);
                if (clAnsi.__nCastTo(ANYTYPE_KLPSTRA, nullptr, 1) == 0) clPartie = clAnsi;
            }
            pszPartie = pszGetCSTRFromCAnyRC(clPartie, &clTravail, &nOk);
        }
        // The comma depends on the component's number, not on its text, so empty parts keep their
        // place: an empty first part followed by "B" gives ",B".
        if (n > 1) psTexte->Add(L",");
        psTexte->Add(pszPartie);
        // The step is the declared size, not the length used: a variable component declared with
        // 10 bytes and holding 3 takes 2 + 10 bytes of the key. Stepping by 3 would start the next
        // component inside the padding.
        const size_t nAvance = nTailleDeclaree < nReste ? nTailleDeclaree : nReste;
        p += nAvance;
        nReste -= nAvance;
    }
    return true;
}

bool CLienNQ::bDecomposeCleCompose(INQContextExtended* piContexte, IVM* piVM, const CAny& clValeur,
                                   CTString* psTexte) {
    // Emptied before the checks, so a false result comes with an empty text, not the previous one.
    psTexte->Vide();
    const wchar_t* pszFichier;
    if (!piContexte || !bNoms(*this, m_stLienPrimaire, piVM, &pszFichier)) return false;
    CMoteurNQ clMoteur(piContexte);
    CDescriptionRubriqueNQ clDescription = clMoteur.DescriptionRubrique(pszFichier, m_stLienPrimaire.m_sRubrique.pszGet());
    if (!clDescription) {
        clMoteur.bEffaceErreur();
        return false;
    }
    return _bDecomposeCleCompose(clDescription, clValeur, psTexte);
}

// ---------------------------------------------------------------------------
// Formula

bool CFormuleLienNQ::bCalculeValeur(INQContextExtended* piContexte, CAny* pclValeur) {
    if (!piContexte || !pclValeur || !m_nActif || !m_pclChamp) return false;
    IVM* piVM = m_pclChamp->piGetVM();
    if (!piVM) return false;
    // The code works on the caller's database context and leaves its
    // result in the value.
    piVM->SetContexteBase(piContexte);
    // The machine is given the caller's own value to write to, so the value may already have
    // changed when the run ends in another state than 1.
    piVM->SetResultatAppel(pclValeur);
    // The error is local: a failed run is known to the caller only through the false result.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    const int nEtat = piVM->bExecuteCode(m_pclChamp->qwGetID(), nEVENEMENT_FORMULE, m_pclChamp->vpiGetTraitementChamp(),
                                         &clErreur, 0, 0);
    // Detached whatever the outcome, because the value belongs to the caller and may be gone by
    // the machine's next call.
    piVM->SetResultatAppel(nullptr);
    return nEtat == 1;
}
