#include "replication/files/FichierDescription.h"

#include <cstring>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/serial/KVBufferMark.h"
#include "base/values/Any.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/LectureBornee.h"

void RPL_AjouteInfoMemo(const wchar_t* pszDescription, CKVBuffer& clBuffer) {
    std::vector<std::wstring> tab;
    std::wstring s = pszDescription ? pszDescription : L"";
    for (size_t nDebut = 0;;) {
        const size_t n = s.find(L'\t', nDebut);
        tab.push_back(s.substr(nDebut, n == std::wstring::npos ? std::wstring::npos : n - nDebut));
        if (n == std::wstring::npos) break;
        nDebut = n + 1;
    }
    tab.resize(std::max<size_t>(tab.size(), 6));
    const std::wstring& sGenre = tab[0];
    const int32_t nGenre = sGenre == L"IMG" ? 20 : sGenre == L"WAV" ? 21 : sGenre == L"OLE" ? 22 : 23;
    // A part whose first character lies beyond the text counts as 0.
    auto nPartie = [](const std::wstring& t, size_t nDebut, size_t nLongueur) {
        if (nDebut >= t.size()) return 0;
        int n = 0;
        for (size_t i = nDebut; i < nDebut + nLongueur && i < t.size(); ++i)
            if (t[i] >= L'0' && t[i] <= L'9') n = n * 10 + (t[i] - L'0');
        return n;
    };
    int32_t nDateHeure = 0;
    if (!tab[4].empty()) {
        std::tm st{};
        st.tm_year = nPartie(tab[3], 0, 4) - 1900;
        st.tm_mon = nPartie(tab[3], 4, 2) - 1;
        st.tm_mday = nPartie(tab[3], 6, 2);
        st.tm_hour = nPartie(tab[4], 0, 2);
        st.tm_min = nPartie(tab[4], 2, 2);
        st.tm_sec = nPartie(tab[4], 4, 2);
        st.tm_isdst = -1;
        nDateHeure = static_cast<int32_t>(std::mktime(&st));
    }
    clBuffer.SaveStringUtf8NoMark(tab[1].c_str());
    clBuffer << nGenre << static_cast<int32_t>(0) << static_cast<int32_t>(std::wcstol(tab[2].c_str(), nullptr, 10))
             << nDateHeure;
    clBuffer.SaveStringUtf8NoMark(tab[5].c_str());
}

bool CChampInfo::bMemeNom(const wchar_t* pszNom) const { return m_sNom.bEstEgalI(pszNom); }

CFichierDescription::CFichierDescription(const CAvecComposanteEtContexteNQ& clAvec, EReferenceInitiale eRef)
    : CFichierSynchroBase(clAvec, eRef) {}

CFichierDescription::~CFichierDescription() { __VideChamps(); }

void CFichierDescription::__VideChamps() {
    for (CChampInfo* p : m_tabChamps) p->Release();
    m_tabChamps.clear();
}

bool CFichierDescription::__bErreur(const wchar_t* pszTag, unsigned nCode) {
    if (m_pclComposante) m_pclComposante->SetErreurPourReplication(pszTag, nCode, m_sNom.pszGet(), L"", L"");
    return false;
}

void CFichierDescription::SetSerialiseGUID(bool b) {
    m_bGUIDStocke = b;
    if (!b || !m_piContexte) return;
    if (INQDataSourceDescription* piDesc = m_piContexte->vpiGetDescriptionFichier(m_sNom.pszGet())) {
        const wchar_t* pszId = piDesc->vpszGetIdentifiant();
        std::memset(m_abyGUID, 0, sizeof(m_abyGUID));
        for (int i = 0; pszId && i < 16 && pszId[i]; ++i) m_abyGUID[i] = static_cast<uint8_t>(pszId[i]);
        piDesc->vRelease();
    }
}

int CFichierDescription::__nGetNbClesUniques() const {
    int n = 0;
    for (const CChampInfo* p : m_tabChamps) n += p->bEstCleUnique() ? 1 : 0;
    return n;
}

bool CFichierDescription::bCree(bool /*bLitParametres*/, const wchar_t* pszNom, const wchar_t* pszRubriqueDate,
                                int nIndice, bool bCleSeule, bool /*bPlage*/, bool bCleRequise) {
    __VideChamps();
    m_sNom.Set(pszNom);
    INQDataSourceDescription* piDesc = m_piContexte ? m_piContexte->vpiGetDescriptionFichier(pszNom) : nullptr;
    if (!piDesc) return __bErreur(L"FD154", 180016);
    const wchar_t* pszId = piDesc->vpszGetIdentifiant();
    std::memset(m_abyGUID, 0, sizeof(m_abyGUID));
    for (int i = 0; pszId && i < 16 && pszId[i]; ++i) m_abyGUID[i] = static_cast<uint8_t>(pszId[i]);
    m_nIndice = nIndice;
    m_sRubriqueDate.Set(pszRubriqueDate);
    int nCles = 0;
    const int nRubriques = piDesc->vnGetNbRubrique();
    for (int i = 0; i < nRubriques; ++i) {
        const wchar_t* pszRubrique = piDesc->vpszGetNomRubrique(i);
        uint32_t dwCle = 0;
        if (INQInfoRubrique* piInfo = m_piContexte->vpiGetInfoRubrique(pszNom, pszRubrique)) {
            dwCle = piInfo->vdwGetCle();
            piInfo->vRelease();
        }
        const bool bUnique = (dwCle & INQInfoRubrique::CLE_UNIQUE) != 0;
        // A composite key travels as its components' values, never as an item.
        if (dwCle & INQInfoRubrique::CLE_COMPOSEE) continue;
        if (bCleSeule && !bUnique) continue;
        auto* pclChamp = new CChampInfo(*this, REF_UNE);
        pclChamp->m_sNom.Set(pszRubrique);
        pclChamp->m_nType = piDesc->vnGetTypeRubrique(i);
        pclChamp->m_nTaille = piDesc->vnGetTailleRubrique(i);
        pclChamp->m_nDimension = piDesc->vnGetDimensionRubrique(i);
        if (pclChamp->m_nDimension < 1) pclChamp->m_nDimension = 1;
        pclChamp->m_dwFlags = (bUnique ? CChampInfo::CLE_UNIQUE : 0) | (pclChamp->m_nDimension > 1 ? CChampInfo::TABLEAU : 0);
        nCles += bUnique ? 1 : 0;
        m_tabChamps.push_back(pclChamp);
    }
    piDesc->vRelease();
    if (bCleRequise && nCles == 0) return __bErreur(L"FD411", 180067);
    m_bComplet = true;
    return true;
}

void CFichierDescription::bSerialise(bool bDescriptionTable, CKVBuffer& clBuffer) const {
    CKVBufferMark::s_WriteEntete(clBuffer, nVERSION, nVERSION_LECTEUR);
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << m_sNom;
    if (m_bGUIDStocke) clBuffer.Set(m_abyGUID, 16);
    clBuffer << m_nIndice << static_cast<int32_t>(0);
    clBuffer << m_sRubriqueDate;
    clBuffer << m_nIDMin << m_nIDMax << static_cast<uint32_t>(m_tabChamps.size());
    for (const CChampInfo* p : m_tabChamps) {
        clBuffer << p->m_sNom;
        clBuffer << p->m_nType << p->m_nTaille << p->m_dwFlags << p->m_nDimension;
    }
    const size_t nParam = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << static_cast<int32_t>(1) << m_stParametres.nGestionConflit << m_stParametres.nSens;
    CKVBufferMark::s_WriteEndMark(clBuffer, nParam);
    const bool bTable = bDescriptionTable && !m_tabDescriptionTable.empty();
    clBuffer << static_cast<uint64_t>(bTable ? m_tabDescriptionTable.size() : 0);
    if (bTable) clBuffer.Set(m_tabDescriptionTable.data(), m_tabDescriptionTable.size());
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CFichierDescription::bDeserialise(bool bTolerant, CKVBuffer& clBuffer) {
    __VideChamps();
    uint32_t nVersion = 0;
    if (CKVBufferMark::s_nReadEntete(clBuffer, 4, 1, &nVersion, nullptr) != 0) return __bErreur(L"FD122", 180033);
    const size_t nDebutMarque = clBuffer.nGetOffset();
    uint32_t nLongueur = 0;
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer, &nLongueur);
    // The section must hold its own length field and end inside the buffer.
    if (nLongueur < 4 || nDebutMarque + nLongueur > clBuffer.nGetSize()) return __bErreur(L"FD122", 180034);
    CLectureBornee clL(clBuffer, nFin);
    if (!clL.bLitChaine(m_sNom)) return __bErreur(L"FD130", 180034);
    if (m_sNom.pszGet()[0] == 0) return __bErreur(L"FD130", 180034);
    if (m_bGUIDStocke && !clL.bLitOctets(m_abyGUID, 16)) return __bErreur(L"FD107", 180034);
    int32_t nReserve = 0;
    uint32_t nChamps = 0;
    if (!clL.bLit(m_nIndice) || !clL.bLit(nReserve) || !clL.bLitChaine(m_sRubriqueDate) || !clL.bLit(m_nIDMin) ||
        !clL.bLit(m_nIDMax) || !clL.bLit(nChamps))
        return __bErreur(L"FD122", 180034);
    // Each item takes at least 17 bytes: a count beyond the section is damage.
    if (nChamps > clL.nReste() / 17) return __bErreur(L"FD122", 180034);
    for (uint32_t i = 0; i < nChamps; ++i) {
        auto* p = new CChampInfo(*this, REF_UNE);
        m_tabChamps.push_back(p);
        if (!clL.bLitChaine(p->m_sNom) || !clL.bLit(p->m_nType) || !clL.bLit(p->m_nTaille) || !clL.bLit(p->m_dwFlags) ||
            !clL.bLit(p->m_nDimension) || p->m_nDimension < 1)
            return __bErreur(L"FD122", 180034);
    }
    m_stParametres = STInfoReplicationFichier{};
    m_tabDescriptionTable.clear();
    if (nVersion >= 2) {
        const size_t nDebutParam = clBuffer.nGetOffset();
        uint32_t nLongParam = 0;
        if (!clL.bLit(nLongParam) || nLongParam < 16 || nDebutParam + nLongParam > nFin) return __bErreur(L"FD122", 180034);
        int32_t nFormat = 0;
        if (!clL.bLit(nFormat) || !clL.bLit(m_stParametres.nGestionConflit) || !clL.bLit(m_stParametres.nSens))
            return __bErreur(L"FD122", 180034);
        clBuffer.Seek(static_cast<long>(nDebutParam + nLongParam), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
    if (nVersion >= 4) {
        uint64_t nTable = 0;
        if (!clL.bLit(nTable) || nTable > clL.nReste()) return __bErreur(L"FD122", 180034);
        m_tabDescriptionTable.resize(static_cast<size_t>(nTable));
        if (nTable && !clL.bLitOctets(m_tabDescriptionTable.data(), static_cast<size_t>(nTable)))
            return __bErreur(L"FD122", 180034);
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    if (!m_piContexte) return __bErreur(L"FD134", 180044);
    if (INQDataSourceDescription* piDesc = m_piContexte->vpiGetDescriptionFichier(m_sNom.pszGet())) {
        piDesc->vRelease();
    } else {
        return __bErreur(L"FD134", 180044);
    }
    if (!__bCompleteEtVerifieSelonStructureLocale(bTolerant)) return __bErreur(L"FD174", 180037);
    return true;
}

bool CFichierDescription::__bCompleteEtVerifieSelonStructureLocale(bool bTolerant) {
    CFichierDescription clLocale(*this, REF_UNE);
    if (!clLocale.bCree(false, m_sNom.pszGet(), m_sRubriqueDate.pszGet(), m_nIndice, false, false, false)) return false;
    if (clLocale.__nGetNbClesUniques() != __nGetNbClesUniques()) return false;
    if (m_sRubriqueDate.pszGet()[0]) {
        bool bTrouve = false;
        for (const CChampInfo* p : clLocale.m_tabChamps) bTrouve = bTrouve || p->bMemeNom(m_sRubriqueDate.pszGet());
        if (!bTrouve) return false;
    }
    for (CChampInfo* p : m_tabChamps) {
        const CChampInfo* pclLocal = nullptr;
        for (const CChampInfo* q : clLocale.m_tabChamps)
            if (q->bMemeNom(p->m_sNom.pszGet())) pclLocal = q;
        if (!pclLocal) {
            if (p->bEstCleUnique()) return false;
            continue;
        }
        p->m_nIndiceMemo = pclLocal->m_nIndiceMemo;
        if (!bTolerant && (p->m_nType != pclLocal->m_nType || p->m_nTaille != pclLocal->m_nTaille ||
                           p->m_dwFlags != pclLocal->m_dwFlags || p->m_nDimension != pclLocal->m_nDimension))
            return false;
    }
    m_bComplet = true;
    return true;
}

stENREG_INTERNE* CFichierDescription::__pstEnregCourt(const stENREG_INTERNE* pstComplet, CEnregPersistant& clPersistant) {
    if (!pstComplet || pstComplet->dwTaille < nTAILLE_ENTETE_ENREG) {
        __bErreur(L"EP64", 180023);
        return nullptr;
    }
    CKVBuffer clCorps(0, 4096);
    clCorps.SetAll(pstComplet->pbyCorps(), pstComplet->dwTailleCorps());
    std::vector<uint8_t> tabCle;
    for (const CChampInfo* pC : m_tabChamps) {
        uint8_t byFlags = 0;
        if (clCorps.dwGet(&byFlags, 1) != 1) {
            __bErreur(L"TE45", 180034);
            return nullptr;
        }
        const bool bCle = (byFlags & ENTREE_CLE_UNIQUE) != 0;
        if (bCle) tabCle.push_back(byFlags);
        if (byFlags & ENTREE_MEMO_BINAIRE) {
            // Content and information: two length-prefixed blocks, skipped.
            for (int b = 0; b < 2; ++b) {
                uint32_t n = 0;
                if (clCorps.dwGet(&n, 4) != 4 || n > clCorps.nGetRemaining()) {
                    __bErreur(L"TE45", 180034);
                    return nullptr;
                }
                clCorps.Seek(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
            }
            continue;
        }
        const size_t nDebut = clCorps.nGetOffset();
        for (int e = 0; e < pC->m_nDimension; ++e)
            if (!FakeLoadAnyFromBuffer(clCorps)) {
                __bErreur(L"TE45", 180034);
                return nullptr;
            }
        if (bCle) tabCle.insert(tabCle.end(), clCorps.pbyGetData() + nDebut, clCorps.pbyGetData() + clCorps.nGetOffset());
    }
    stENREG_INTERNE* pst = clPersistant.pstPrend(static_cast<uint32_t>(nTAILLE_ENTETE_ENREG + tabCle.size()));
    if (!pst) return nullptr;
    pst->nDate = pstComplet->nDate;
    pst->byType = pstComplet->byType;
    if (!tabCle.empty()) std::memcpy(pst->pbyCorps(), tabCle.data(), tabCle.size());
    return pst;
}

stENREG_INTERNE* CFichierDescription::pstConstruitEnreg(CEnregPersistant& clPersistant, uint8_t nType, bool bCleSeule) {
    const wchar_t* pszFichier = m_sAlias.pszGet()[0] ? m_sAlias.pszGet() : m_sNom.pszGet();
    CKVBuffer clCorps(0, 65536);
    for (const CChampInfo* pC : m_tabChamps) {
        if (bCleSeule && !pC->bEstCleUnique()) continue;
        const uint8_t byFlags = static_cast<uint8_t>((pC->bEstCleUnique() ? ENTREE_CLE_UNIQUE : 0) |
                                                     (pC->bEstMemoBinaire() ? ENTREE_MEMO_BINAIRE : 0));
        clCorps << byFlags;
        if (pC->bEstMemoBinaire()) {
            const uint8_t* pbyMemo = nullptr;
            uint32_t nMemo = 0;
            if (!m_piContexte || !m_piContexte->vbLitMemo(pszFichier, pC->m_sNom.pszGet(), &pbyMemo, &nMemo)) nMemo = 0;
            clCorps << nMemo;
            if (nMemo) clCorps.Set(pbyMemo, nMemo);
            clCorps << static_cast<uint32_t>(0);  // no information outside the product's own files
            continue;
        }
        INQValeurRubrique* piValeur =
            m_piContexte ? m_piContexte->vpiGetValeurRubriqueTemporaire(pszFichier, pC->m_sNom.pszGet()) : nullptr;
        for (int e = 1; e <= pC->m_nDimension; ++e) {
            CAny clValeur;
            if (!piValeur || !piValeur->vbGetValeurIndice(&clValeur, e)) clValeur = CAny();
            clValeur.Serialise(clCorps);
        }
    }
    stENREG_INTERNE* pst = clPersistant.pstPrend(static_cast<uint32_t>(nTAILLE_ENTETE_ENREG + clCorps.nGetSize()));
    if (!pst) return nullptr;
    pst->byType = static_cast<uint8_t>(ENREG_DATE_AUCUNE | (nType & 0x0F));
    if (clCorps.nGetSize()) std::memcpy(pst->pbyCorps(), clCorps.pbyGetData(), clCorps.nGetSize());
    return pst;
}

int CFichierDescription::nDeduitEnreg(const stENREG_INTERNE* pstEnreg, const wchar_t* pszAlias) {
    if (!pstEnreg || pstEnreg->dwTaille < nTAILLE_ENTETE_ENREG) {
        __bErreur(L"EP64", 180023);
        return -1;
    }
    const wchar_t* pszFichier = pszAlias && pszAlias[0] ? pszAlias : m_sNom.pszGet();
    CKVBuffer clCorps(0, 4096);
    clCorps.SetAll(pstEnreg->pbyCorps(), pstEnreg->dwTailleCorps());
    int nReponse = 1024;
    for (const CChampInfo* pC : m_tabChamps) {
        uint8_t byFlags = 0;
        if (clCorps.dwGet(&byFlags, 1) != 1) break;  // a key image ends early
        if (byFlags & ENTREE_MEMO_BINAIRE) {
            uint32_t n = 0;
            if (clCorps.dwGet(&n, 4) != 4 || n > clCorps.nGetRemaining()) return __bErreur(L"TE45", 180034), -1;
            if (m_piContexte) m_piContexte->vbEcritMemo(pszFichier, pC->m_sNom.pszGet(), clCorps.pbyGetData() + clCorps.nGetOffset(), n);
            clCorps.Seek(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
            if (clCorps.dwGet(&n, 4) != 4 || n > clCorps.nGetRemaining()) return __bErreur(L"TE45", 180034), -1;
            clCorps.Seek(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
            continue;
        }
        INQValeurRubrique* piValeur =
            m_piContexte ? m_piContexte->vpiGetValeurRubriqueTemporaire(pszFichier, pC->m_sNom.pszGet()) : nullptr;
        for (int e = 1; e <= pC->m_nDimension; ++e) {
            const size_t nDebut = clCorps.nGetOffset();
            if (!FakeLoadAnyFromBuffer(clCorps)) return __bErreur(L"TE45", 180034), -1;
            clCorps.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
            CAny clValeur;
            try {
                clValeur.Deserialise(clCorps);
            } catch (...) {
                return __bErreur(L"TE45", 180034), -1;
            }
            if (piValeur) piValeur->vbSetValeurIndice(&clValeur, e);
            int64_t ll = 0;
            if (m_bFixeIDAuto && (pC->m_nType == 1 || pC->m_nType == 28) && clValeur.nGetINT_64(&ll) == 0 &&
                ll >= m_nIDMin && ll <= m_nIDMax)
                nReponse = 256;
        }
    }
    return nReponse;
}
