/*
 * Keeps the description of one replicated data file (items, unique keys, date item, identifier
 * range) and uses it to turn the engine's records into portable record images and back. The
 * description is filled from the local engine by bCree, or from a buffer by bDeserialise, which
 * then checks it against a second description built locally. A record body follows the order of
 * m_tabChamps, with a flag byte per item and then its values or memo blocks, so writer and reader
 * must hold the same item list. When no simple unique key is kept, a composite key identifies the
 * records and the engine computes its value from the components. Items are reference counted and
 * shared between copies; failures come back as false, null or -1, often with an error posted on
 * m_pclComposante.
 */
#include "replication/files/FichierDescription.h"

#include <cwchar>

#include <cstring>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/dates/DateTimeBase.h"
#include "base/serial/KVBufferMark.h"
#include "base/values/Any.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/LectureBornee.h"

// Splits a tab-separated text into parts and appends part 1, a kind code from part 0, a zero, the
// number in part 2, a time made from parts 3 and 4, and part 5. A null or empty text still writes
// a whole block: two empty strings around kind 23 and zeros.
void RPL_AjouteInfoMemo(const wchar_t* pszDescription, CKVBuffer& clBuffer) {
    std::vector<std::wstring> tab;
    std::wstring s = pszDescription ? pszDescription : L"";
    // The loop ends when no further tab is found, after the last part has been stored. An empty
    // text therefore gives one empty part, and a text ending in a tab gives an empty last part.
    for (size_t nDebut = 0;;) {
        const size_t n = s.find(L'\t', nDebut);
        tab.push_back(s.substr(nDebut, n == std::wstring::npos ? std::wstring::npos : n - nDebut));
        if (n == std::wstring::npos) break;
        nDebut = n + 1;
    }
    // Pads with empty strings so that indexes 0 to 5 can be read below. It has to come before the
    // reference sGenre is taken, because a resize can move the strings.
    tab.resize(std::max<size_t>(tab.size(), 6));
    const std::wstring& sGenre = tab[0];
    const int32_t nGenre = sGenre == L"IMG" ? 20 : sGenre == L"WAV" ? 21 : sGenre == L"OLE" ? 22 : 23;
    // A part whose first character lies beyond the text counts as 0.
    auto nPartie = [](const std::wstring& t, size_t nDebut, size_t nLongueur) {
        if (nDebut >= t.size()) return 0;
        int n = 0;
        // Characters that are not digits are passed over without ending the number: "09" gives 9
        // and "1x" gives 1.
        for (size_t i = nDebut; i < nDebut + nLongueur && i < t.size(); ++i)
            if (t[i] >= L'0' && t[i] <= L'9') n = n * 10 + (t[i] - L'0');
        return n;
    };
    int32_t nDateHeure = 0;
    // The time part decides alone: when it is empty the block carries 0, even if the date part is
    // filled.
    if (!tab[4].empty()) {
        std::tm st{};
        // std::tm counts years from 1900 and months from 0, hence the two subtractions.
        st.tm_year = nPartie(tab[3], 0, 4) - 1900;
        st.tm_mon = nPartie(tab[3], 4, 2) - 1;
        st.tm_mday = nPartie(tab[3], 6, 2);
        // Fixed positions in the time part: "093005" gives hour 9, minute 30 and second 5. A
        // shorter "0930" leaves the seconds at 0.
        st.tm_hour = nPartie(tab[4], 0, 2);
        st.tm_min = nPartie(tab[4], 2, 2);
        st.tm_sec = nPartie(tab[4], 4, 2);
        // With -1, mktime works out itself whether daylight saving time applies; the fields are
        // read as local time.
        st.tm_isdst = -1;
        nDateHeure = static_cast<int32_t>(std::mktime(&st));
    }
    // The order of the writes from here on is the layout of the block. nDeduitEnreg hands these
    // bytes to the receiving engine as they are.
    clBuffer.SaveStringUtf8NoMark(tab[1].c_str());
    clBuffer << nGenre << static_cast<int32_t>(0) << static_cast<int32_t>(std::wcstol(tab[2].c_str(), nullptr, 10))
             << nDateHeure;
    clBuffer.SaveStringUtf8NoMark(tab[5].c_str());
}

// The description compares item names through this method for received items, the date item and
// composite key components, so a change here affects all three.
bool CChampInfo::bMemeNom(const wchar_t* pszNom) const { return m_sNom.bEstEgalI(pszNom); }

CFichierDescription::CFichierDescription(const CAvecComposanteEtContexteNQ& clAvec, EReferenceInitiale eRef)
    : CFichierSynchroBase(clAvec, eRef) {}

// Copies the description but shares its items: a change made to an item through one copy shows in
// the other. COPIE_CLES keeps just the unique key items. The table description bytes are not
// carried over.
CFichierDescription::CFichierDescription(const CFichierDescription& cl, EConstructeurCopie eCopie)
    : CFichierSynchroBase(cl, REF_UNE) {
    m_sNom = cl.m_sNom;
    std::memcpy(m_abyGUID, cl.m_abyGUID, sizeof(m_abyGUID));
    m_bGUIDStocke = cl.m_bGUIDStocke;
    m_nIndice = cl.m_nIndice;
    m_sRubriqueDate = cl.m_sRubriqueDate;
    m_nIDMin = cl.m_nIDMin;
    m_nIDMax = cl.m_nIDMax;
    m_bFichierNQ = cl.m_bFichierNQ;
    m_bSourceNQ = cl.m_bSourceNQ;
    m_bComplet = cl.m_bComplet;
    m_bFixeIDAuto = cl.m_bFixeIDAuto;
    m_sAlias = cl.m_sAlias;
    m_stParametres = cl.m_stParametres;
    // Each kept item gains a reference here, which __VideChamps gives back.
    for (CChampInfo* p : cl.m_tabChamps)
        if (eCopie == COPIE_TOUT || p->bEstCleUnique()) {
            p->AddRef();
            m_tabChamps.push_back(p);
        }
    if (cl.m_pclCleComposee) {
        cl.m_pclCleComposee->AddRef();
        m_pclCleComposee = cl.m_pclCleComposee;
        m_tabComposantes = cl.m_tabComposantes;
        // The composite key's values are read from every item: a keys-only
        // copy of a description holding them all keeps a full copy.
        if (cl.m_pclDescriptionComplete) {
            m_pclDescriptionComplete = cl.m_pclDescriptionComplete;
            m_pclDescriptionComplete->AddRef();
        } else if (eCopie == COPIE_CLES) {
            // The nested copy asks for COPIE_TOUT, so it cannot enter this branch again and the
            // recursion stops after one level.
            m_pclDescriptionComplete = new CFichierDescription(cl, COPIE_TOUT);
        }
    }
}

CFichierDescription::~CFichierDescription() { __VideChamps(); }

// Gives back the references held on items, composite key and full description. It runs in the
// destructor and at the start of bCree and bDeserialise, so one object can be filled several
// times; clearing the pointers makes a second call harmless.
void CFichierDescription::__VideChamps() {
    for (CChampInfo* p : m_tabChamps) p->Release();
    m_tabChamps.clear();
    if (m_pclCleComposee) m_pclCleComposee->Release();
    m_pclCleComposee = nullptr;
    m_tabComposantes.clear();
    if (m_pclDescriptionComplete) m_pclDescriptionComplete->Release();
    m_pclDescriptionComplete = nullptr;
    // This pointer is borrowed from m_tabChamps or m_pclCleComposee, so it is cleared without a
    // release. Left set, it would point at an item this description no longer holds.
    m_pclPremiereCle = nullptr;
}

// Returns false in each case so that callers can post and leave in one statement. The file's name
// is taken from m_sNom, which must be set beforehand to appear in the error; without a component
// the failure is reported by the return value alone.
bool CFichierDescription::__bErreur(const wchar_t* pszTag, unsigned nCode) {
    if (m_pclComposante) m_pclComposante->SetErreurPourReplication(pszTag, nCode, m_sNom.pszGet(), L"", L"");
    return false;
}

// Chooses whether the 16 identifier bytes travel with the description. Nothing in the stream tells
// that they are there, so the writer and the reader must be given the same setting before
// bSerialise and bDeserialise. If the engine does not know the file, the bytes already held stay.
void CFichierDescription::SetSerialiseGUID(bool b) {
    m_bGUIDStocke = b;
    if (!b || !m_piContexte) return;
    if (INQDataSourceDescription* piDesc = m_piContexte->vpiGetDescriptionFichier(m_sNom.pszGet())) {
        const wchar_t* pszId = piDesc->vpszGetIdentifiant();
        std::memset(m_abyGUID, 0, sizeof(m_abyGUID));
        // Keeps one byte per character and stops at 16 or at the terminator. A shorter identifier
        // stays padded with the zeros set just above.
        for (int i = 0; pszId && i < 16 && pszId[i]; ++i) m_abyGUID[i] = static_cast<uint8_t>(pszId[i]);
        piDesc->vRelease();
    }
}

// Counts the simple unique keys. A composite key is held outside m_tabChamps, so 0 means that the
// records are identified by a composite key or not at all.
int CFichierDescription::__nGetNbClesUniques() const {
    int n = 0;
    for (const CChampInfo* p : m_tabChamps) n += p->bEstCleUnique() ? 1 : 0;
    return n;
}

// Rebuilds the description from the local engine, in the order settings, source, date item, items,
// composite key. bCleSeule keeps just the unique key items, bPlage reserves an identifier range
// and bCleRequise refuses a file without a usable key. m_bComplet becomes true at the very end, so
// it stays false after any failure.
bool CFichierDescription::bCree(bool bLitParametres, const wchar_t* pszNom, const wchar_t* pszRubriqueDate,
                                int nIndice, bool bCleSeule, bool bPlage, bool bCleRequise) {
    __VideChamps();
    m_bComplet = false;
    m_sNom.Set(pszNom);
    if (bLitParametres && m_pclComposante)
        m_pclComposante->GetInfoReplication(m_sNom.pszGet(), m_stParametres.nGestionConflit, m_stParametres.nSens);
    INQDataSourceDescription* piDesc = m_piContexte ? m_piContexte->vpiGetDescriptionFichier(pszNom) : nullptr;
    if (!piDesc) return __bErreur(L"FD154", 180016);
    // The two native marks: the source's kind and the file's type property.
    m_bSourceNQ = s_bEstFichierNQ(piDesc->vnGetTypeSource());
    m_bFichierNQ = s_bEstFichierNQ(CComposanteRPL::s_nGetPropertyEntier(m_piContexte, pszNom, 1, 12, 95));
    const wchar_t* pszId = piDesc->vpszGetIdentifiant();
    std::memset(m_abyGUID, 0, sizeof(m_abyGUID));
    for (int i = 0; pszId && i < 16 && pszId[i]; ++i) m_abyGUID[i] = static_cast<uint8_t>(pszId[i]);
    m_nIndice = nIndice;
    m_sRubriqueDate.Set(pszRubriqueDate);
    // From here until piDesc is released, a failed check lowers bOk instead of returning, so that
    // the description obtained from the engine is still released.
    bool bOk = true;
    if (m_sRubriqueDate.pszGet()[0]) {
        // The engine confirms the date item for this file.
        INQInfoRubrique* piDate = m_piContexte->vpiGetInfoRubrique(pszNom, m_sRubriqueDate.pszGet());
        if (!piDate) {
            if (m_pclComposante)
                m_pclComposante->SetErreurPourReplication(L"FD210", 180040, m_sRubriqueDate.pszGet(), m_sNom.pszGet());
            bOk = false;
        } else {
            piDate->vRelease();
        }
    } else {
        // Without a date item the engine must date the records itself, which is accepted for
        // native files alone.
        bOk = __bVerifieFichierNQPourDate(L"FD217");
    }
    int nCles = 0, nMemo = 0;
    // After a failed check the count is 0, so the loops below do nothing and control falls through
    // to the release.
    const int nRubriques = bOk ? piDesc->vnGetNbRubrique() : 0;
    // A unique key item is a key of its own (a composite key that begins
    // with an item makes no item unique).
    std::vector<bool> tabCleSeule(static_cast<size_t>(nRubriques > 0 ? nRubriques : 0), false);
    for (int k = 0, nNb = bOk ? piDesc->vnGetNbRubriqueCle() : 0; k < nNb; ++k) {
        const int n = piDesc->vnGetRubriqueCle(k);
        // The engine's index is tested against the number of items before it is used as a position
        // in the vector.
        if (n >= 0 && n < nRubriques) tabCleSeule[static_cast<size_t>(n)] = true;
    }
    for (int i = 0; i < nRubriques; ++i) {
        const wchar_t* pszRubrique = piDesc->vpszGetNomRubrique(i);
        // These defaults hold when the engine gives no information on the item: it is then treated
        // as an ordinary item, neither key nor memo.
        uint32_t dwCle = 0;
        bool bMemo = false, bMemoBinaire = false;
        if (INQInfoRubrique* piInfo = m_piContexte->vpiGetInfoRubrique(pszNom, pszRubrique)) {
            dwCle = piInfo->vdwGetCle();
            bMemo = piInfo->vbEstMemo();
            bMemoBinaire = piInfo->vbEstMemoBinaire();
            piInfo->vRelease();
        }
        // Both conditions are needed: the engine must flag the item as a unique key and must also
        // list it among the keys of the file.
        const bool bUnique = (dwCle & INQInfoRubrique::CLE_UNIQUE) != 0 && tabCleSeule[static_cast<size_t>(i)];
        if (dwCle & INQInfoRubrique::CLE_COMPOSEE) continue;  // composite keys below
        if (bCleSeule && !bUnique) continue;
        // The new item starts with one reference. It passes to m_tabChamps at the end of the loop
        // body, or is released at once when the settings exclude the item.
        auto* pclChamp = new CChampInfo(*this, REF_UNE);
        pclChamp->m_sNom.Set(pszRubrique);
        pclChamp->m_nType = piDesc->vnGetTypeRubrique(i);
        pclChamp->m_nTaille = piDesc->vnGetTailleRubrique(i);
        pclChamp->m_nDimension = piDesc->vnGetDimensionRubrique(i);
        // The value loops run from 1 to m_nDimension and bDeserialise refuses a dimension below 1,
        // so a plain item must count as an array of one.
        if (pclChamp->m_nDimension < 1) pclChamp->m_nDimension = 1;
        // A binary memo carries both MEMO and MEMO_BINAIRE. These flags travel with the
        // description and are compared with the local ones on arrival.
        pclChamp->m_dwFlags = (bUnique ? CChampInfo::CLE_UNIQUE : 0) | (bMemo || bMemoBinaire ? CChampInfo::MEMO : 0) |
                              (bMemoBinaire ? CChampInfo::MEMO_BINAIRE : 0) |
                              (pclChamp->m_nDimension > 1 ? CChampInfo::TABLEAU : 0);
        // The number is taken before the exclusion test below, so an excluded memo still uses one
        // up. With memos A, B and C and B excluded, A gets 0 and C gets 2.
        if (bMemo || bMemoBinaire) pclChamp->m_nIndiceMemo = nMemo++;
        // Items the per-file settings exclude are dropped.
        if (m_pclComposante && !m_pclComposante->bRepliqueRubrique(m_sNom.pszGet(), pszRubrique)) {
            pclChamp->Release();
            continue;
        }
        // Counted after the exclusion test: if the settings exclude the file's single simple key,
        // nCles stays 0 and a composite key is looked for.
        nCles += bUnique ? 1 : 0;
        m_tabChamps.push_back(pclChamp);
    }
    // The first composite key that is a unique key identifies the records
    // when no simple unique key does.
    const int nComposees = bOk && nCles == 0 ? piDesc->vnGetNbCleComposee() : 0;
    // Stops at the first composite key that is unique and not excluded; the ones after it are not
    // looked at.
    for (int i = 0; i < nComposees && !m_pclCleComposee; ++i) {
        const wchar_t* pszCle = piDesc->vpszGetCleComposee(i);
        INQInfoRubrique* piCle = m_piContexte->vpiGetInfoRubrique(pszNom, pszCle);
        if (!piCle) continue;
        if ((piCle->vdwGetCle() & INQInfoRubrique::CLE_UNIQUE) &&
            (!m_pclComposante || m_pclComposante->bRepliqueRubrique(m_sNom.pszGet(), pszCle))) {
            m_pclCleComposee = new CChampInfo(*this, REF_UNE);
            m_pclCleComposee->m_sNom.Set(pszCle);
            m_pclCleComposee->m_nType = piCle->vnGetType();
            m_pclCleComposee->m_nTaille = piCle->vnGetTaille();
            m_pclCleComposee->m_dwFlags = CChampInfo::CLE_UNIQUE;
            const int nNb = piCle->vnGetNbComposante();
            // Components are numbered from 1 in this call.
            for (int c = 1; c <= nNb; ++c) {
                INQInfoRubrique* piComp = piCle->vpiGetComposante(c);
                // A component the engine does not return keeps its place with an empty name. The
                // positions must hold, because the values are later passed to the engine in this
                // order.
                m_tabComposantes.emplace_back(piComp ? piComp->vpszGetNom() : L"");
                if (piComp) piComp->vRelease();
            }
        }
        piCle->vRelease();
    }
    piDesc->vRelease();
    if (!bOk) return false;
    if (m_pclCleComposee && bCleSeule) {
        // The key's values are read from every item: a full description.
        m_pclDescriptionComplete = new CFichierDescription(*this, REF_UNE);
        m_pclDescriptionComplete->m_sAlias = m_sAlias;
        // The nested call asks for all items and no required key. With bCleSeule false it does not
        // create a further full description of its own.
        if (!m_pclDescriptionComplete->bCree(bLitParametres, pszNom, pszRubriqueDate, nIndice, false, false, false))
            return false;
    }
    if (bCleRequise && nCles == 0 && !m_pclCleComposee) return __bErreur(L"FD411", 180067);
    // The range is reserved last, so that a file refused by an earlier check takes no identifiers
    // from the engine.
    if (bPlage && m_bFichierNQ && !bGetPlageID()) return false;
    m_bComplet = true;
    return true;
}

// Writes a version header, then one length-marked section with the name, the optional identifier,
// the index, the date item, the range, the items, the settings and the table description.
// bDeserialise reads the same fields in the same order, so a change here needs its counterpart
// there and a thought for the version number.
void CFichierDescription::bSerialise(bool bDescriptionTable, CKVBuffer& clBuffer) const {
    CKVBufferMark::s_WriteEntete(clBuffer, nVERSION, nVERSION_LECTEUR);
    // This mark is closed by the last statement, so its length covers everything written in
    // between.
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << m_sNom;
    if (m_bGUIDStocke) clBuffer.Set(m_abyGUID, 16);
    // The zero fills a field that bDeserialise reads into nReserve and does not use; it must stay
    // for the following fields to line up.
    clBuffer << m_nIndice << static_cast<int32_t>(0);
    clBuffer << m_sRubriqueDate;
    clBuffer << m_nIDMin << m_nIDMax << static_cast<uint32_t>(m_tabChamps.size());
    for (const CChampInfo* p : m_tabChamps) {
        clBuffer << p->m_sNom;
        clBuffer << p->m_nType << p->m_nTaille << p->m_dwFlags << p->m_nDimension;
    }
    // The settings have a length of their own. The reader jumps to the end it announces, so fields
    // can be added after the three values without disturbing it.
    const size_t nParam = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << static_cast<int32_t>(1) << m_stParametres.nGestionConflit << m_stParametres.nSens;
    CKVBufferMark::s_WriteEndMark(clBuffer, nParam);
    const bool bTable = bDescriptionTable && !m_tabDescriptionTable.empty();
    // The size is written even when there is no table description, as 0, because the reader
    // expects it from version 4 on.
    clBuffer << static_cast<uint64_t>(bTable ? m_tabDescriptionTable.size() : 0);
    if (bTable) clBuffer.Set(m_tabDescriptionTable.data(), m_tabDescriptionTable.size());
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

// Refills the description from a buffer, then completes and checks it against the local file. The
// checks on lengths and counts come before the allocations that depend on them. Members are
// overwritten as they are read, so after a failure the object may hold a mix of old and new
// values.
bool CFichierDescription::bDeserialise(bool bTolerant, CKVBuffer& clBuffer) {
    __VideChamps();
    uint32_t nVersion = 0;
    if (CKVBufferMark::s_nReadEntete(clBuffer, 4, 1, &nVersion, nullptr) != 0) return __bErreur(L"FD122", 180033);
    // Noted before the mark is read, because the length is counted from the mark itself: a mark at
    // offset 12 with length 100 ends at 112.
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
    // The count has just been limited by the bytes left, so a damaged value cannot make this loop
    // allocate without end: with 170 bytes left, at most 10 items are accepted.
    for (uint32_t i = 0; i < nChamps; ++i) {
        auto* p = new CChampInfo(*this, REF_UNE);
        // The item joins the list before its fields are read. If a read fails, the list already
        // owns it and __VideChamps will release it.
        m_tabChamps.push_back(p);
        if (!clL.bLitChaine(p->m_sNom) || !clL.bLit(p->m_nType) || !clL.bLit(p->m_nTaille) || !clL.bLit(p->m_dwFlags) ||
            !clL.bLit(p->m_nDimension) || p->m_nDimension < 1)
            return __bErreur(L"FD122", 180034);
    }
    // Reset before the parts that depend on the version. A version 1 description thus ends up with
    // default settings and no table, not with those of an earlier use of the object.
    m_stParametres = STInfoReplicationFichier{};
    m_tabDescriptionTable.clear();
    if (nVersion >= 2) {
        const size_t nDebutParam = clBuffer.nGetOffset();
        uint32_t nLongParam = 0;
        // The announced length includes its own field, so 16 is the least that holds the length,
        // the format and the two settings. The block must also end inside the section.
        if (!clL.bLit(nLongParam) || nLongParam < 16 || nDebutParam + nLongParam > nFin) return __bErreur(L"FD122", 180034);
        int32_t nFormat = 0;
        if (!clL.bLit(nFormat) || !clL.bLit(m_stParametres.nGestionConflit) || !clL.bLit(m_stParametres.nSens))
            return __bErreur(L"FD122", 180034);
        // Goes to the announced end whatever was read, which passes over any extra fields in the
        // settings block.
        clBuffer.Seek(static_cast<long>(nDebutParam + nLongParam), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
    if (nVersion >= 4) {
        uint64_t nTable = 0;
        // The size is compared with the bytes left before the resize, so a damaged 64-bit value
        // cannot lead to a huge allocation.
        if (!clL.bLit(nTable) || nTable > clL.nReste()) return __bErreur(L"FD122", 180034);
        m_tabDescriptionTable.resize(static_cast<size_t>(nTable));
        if (nTable && !clL.bLitOctets(m_tabDescriptionTable.data(), static_cast<size_t>(nTable)))
            return __bErreur(L"FD122", 180034);
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    // The last steps query the local engine, so a description cannot be read to the end without a
    // context.
    if (!m_piContexte) return __bErreur(L"FD134", 180044);
    // Just the existence of the file matters here; the object is released at once.
    if (INQDataSourceDescription* piDesc = m_piContexte->vpiGetDescriptionFichier(m_sNom.pszGet())) {
        piDesc->vRelease();
    } else {
        return __bErreur(L"FD134", 180044);
    }
    if (!__bCompleteEtVerifieSelonStructureLocale(bTolerant)) return __bErreur(L"FD174", 180037);
    return true;
}

// Builds the local description of the same file and compares. The number of simple unique keys
// must agree, the date item must exist and each received key item must be known locally. bTolerant
// lifts just the comparison of type, size, flags and dimension; a missing item that is not a key
// is accepted in both modes.
bool CFichierDescription::__bCompleteEtVerifieSelonStructureLocale(bool bTolerant) {
    CFichierDescription clLocale(*this, REF_UNE);
    if (!clLocale.bCree(false, m_sNom.pszGet(), m_sRubriqueDate.pszGet(), m_nIndice, false, false, false)) return false;
    if (clLocale.__nGetNbClesUniques() != __nGetNbClesUniques()) return false;
    // The native marks are not part of the stream: they describe the local file and come from the
    // local description.
    m_bFichierNQ = clLocale.m_bFichierNQ;
    m_bSourceNQ = clLocale.m_bSourceNQ;
    if (__nGetNbClesUniques() == 0) {
        // Identified by the local composite key; its values read through a
        // full description of the local file.
        if (m_pclCleComposee) m_pclCleComposee->Release();
        // The cached first key may be the composite key just released, so it is forgotten before a
        // new one is put in place.
        m_pclPremiereCle = nullptr;
        m_pclCleComposee = clLocale.m_pclCleComposee;
        // clLocale gives back its own reference when this method ends; without this one the key
        // would not outlive it.
        if (m_pclCleComposee) m_pclCleComposee->AddRef();
        m_tabComposantes = clLocale.m_tabComposantes;
        if (m_pclDescriptionComplete) m_pclDescriptionComplete->Release();
        m_pclDescriptionComplete = new CFichierDescription(*this, REF_UNE);
        m_pclDescriptionComplete->m_sAlias = m_sAlias;
        if (!m_pclDescriptionComplete->bCree(false, m_sNom.pszGet(), m_sRubriqueDate.pszGet(), m_nIndice, false, false,
                                             false))
            return false;
    }
    if (m_sRubriqueDate.pszGet()[0]) {
        bool bTrouve = false;
        for (const CChampInfo* p : clLocale.m_tabChamps) bTrouve = bTrouve || p->bMemeNom(m_sRubriqueDate.pszGet());
        if (!bTrouve) return false;
    } else if (!clLocale.m_bFichierNQ) {
        // Records dated by the engine: only the product's own files.
        if (m_pclComposante) m_pclComposante->SetErreurPourReplication(L"FD209", 180039, m_sNom.pszGet());
        return false;
    }
    for (CChampInfo* p : m_tabChamps) {
        const CChampInfo* pclLocal = nullptr;
        for (const CChampInfo* q : clLocale.m_tabChamps)
            if (q->bMemeNom(p->m_sNom.pszGet())) pclLocal = q;
        if (!pclLocal) {
            if (p->bEstCleUnique()) return false;
            // The unknown item stays in m_tabChamps. Received record bodies still contain its
            // values, and the walk has to step over them to reach the next item.
            continue;
        }
        // Memo numbers are local: they are not in the stream, and nDeduitEnreg passes them to the
        // local engine.
        p->m_nIndiceMemo = pclLocal->m_nIndiceMemo;
        if (!bTolerant && (p->m_nType != pclLocal->m_nType || p->m_nTaille != pclLocal->m_nTaille ||
                           p->m_dwFlags != pclLocal->m_dwFlags || p->m_nDimension != pclLocal->m_nDimension))
            return false;
    }
    m_bComplet = true;
    return true;
}

// Reduces a full record image to its key image: same date and type, with a body limited to the
// unique key entries. The key bytes are copied from the image without being decoded, unless a
// composite key is in use, in which case the engine has to compute its value. The result is stored
// in memory obtained from clPersistant; null means failure.
stENREG_INTERNE* CFichierDescription::__pstEnregCourt(const stENREG_INTERNE* pstComplet, CEnregPersistant& clPersistant) {
    if (!pstComplet || pstComplet->dwTaille < nTAILLE_ENTETE_ENREG) {
        __bErreur(L"EP64", 180023);
        return nullptr;
    }
    if (m_pclCleComposee) return __pstEnregCourtComposeeCleUnique(pstComplet, clPersistant);
    CKVBuffer clCorps(0, 4096);
    clCorps.SetAll(pstComplet->pbyCorps(), pstComplet->dwTailleCorps());
    std::vector<uint8_t> tabCle;
    for (const CChampInfo* pC : m_tabChamps) {
        uint8_t byFlags = 0;
        // A full image must have an entry for each item of the description, so a body that ends
        // early is an error here, whereas nDeduitEnreg accepts it.
        if (clCorps.dwGet(&byFlags, 1) != 1) {
            __bErreur(L"TE45", 180034);
            return nullptr;
        }
        // The key bit is read from the image itself and not from the description.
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
        // Marks where the values begin. They are stepped over to find their end and the span is
        // copied whole: values from offset 20 to 33 add 13 bytes to the key.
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

// Builds the image of the engine's current record. With bCleSeule and a composite key the body is
// a single entry holding the computed key; otherwise it has one entry per item, or per unique key
// item. The body is assembled in m_clTravail, shared by successive calls, then copied into memory
// from clPersistant. Returns null on failure.
stENREG_INTERNE* CFichierDescription::pstConstruitEnreg(CEnregPersistant& clPersistant, uint8_t nType, bool bCleSeule) {
    const wchar_t* pszFichier = __pszFichierLecture();
    // The working buffer still holds the previous record; size and position are both reset so that
    // none of it ends up in the new body.
    m_clTravail.SetSize(0);
    m_clTravail.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CKVBuffer& clCorps = m_clTravail;
    if (bCleSeule && m_pclCleComposee) {
        // The composite key's value made from its components' values.
        const CFichierDescription* pclSource =
            m_tabChamps.empty() && m_pclDescriptionComplete ? m_pclDescriptionComplete : this;
        // One slot per component, in the order of the key. The items are visited in file order, so
        // for a key (B, A) on a file that lists A first, A still lands in slot 1.
        std::vector<CAny> tabValeurs(m_tabComposantes.size());
        for (const CChampInfo* pC : pclSource->m_tabChamps)
            for (size_t c = 0; c < m_tabComposantes.size(); ++c) {
                if (!pC->bMemeNom(m_tabComposantes[c].pszGet())) continue;
                INQValeurRubrique* piValeur =
                    m_piContexte ? m_piContexte->vpiGetValeurRubriqueTemporaire(pszFichier, pC->m_sNom.pszGet()) : nullptr;
                // The first element stands for the item in a composite key. A failed read leaves
                // an empty value in the slot.
                if (piValeur && !piValeur->vbGetValeurIndice(&tabValeurs[c], 1)) tabValeurs[c] = CAny();
                if (piValeur) piValeur->vRelease();
            }
        CAny clCle;
        if (!__bValeurCleComposee(tabValeurs, clCle)) return nullptr;
        // One flag byte followed by one value, the same form that __pstEnregCourtComposeeCleUnique
        // produces from a full image.
        clCorps << static_cast<uint8_t>(ENTREE_CLE_UNIQUE);
        clCle.Serialise(clCorps);
    } else {
        for (const CChampInfo* pC : m_tabChamps) {
            if (bCleSeule && !pC->bEstCleUnique()) continue;
            const uint8_t byFlags = static_cast<uint8_t>((pC->bEstCleUnique() ? ENTREE_CLE_UNIQUE : 0) |
                                                         (pC->bEstMemoBinaire() ? ENTREE_MEMO_BINAIRE : 0));
            // The flag byte precedes the content, since a reader needs it to tell memo blocks from
            // serialised values.
            clCorps << byFlags;
            if (pC->bEstMemoBinaire()) {
                const uint8_t* pbyMemo = nullptr;
                uint32_t nMemo = 0;
                if (!m_piContexte || !m_piContexte->vbLitMemo(pszFichier, pC->m_sNom.pszGet(), &pbyMemo, &nMemo))
                    nMemo = 0;
                // A memo that cannot be read is sent with length 0. Its entry must still be
                // present, or the following items would be read at the wrong place.
                clCorps << nMemo;
                if (nMemo) clCorps.Set(pbyMemo, nMemo);
                // The information only for the product's own files.
                CKVBuffer clInfo(0, 256);
                wchar_t* pszInfo = nullptr;
                if (m_bFichierNQ && m_piContexte) {
                    // Built from the engine's description, empty when it
                    // gives none.
                    m_piContexte->vbHGetInfoMemo(&pszInfo, pszFichier, pC->m_sNom.pszGet());
                    RPL_AjouteInfoMemo(pszInfo ? pszInfo : L"", clInfo);
                    // The text was handed out by the engine, so it goes back through the engine
                    // once its content has been copied into clInfo.
                    if (pszInfo) m_piContexte->vLibereTexte(pszInfo);
                }
                clCorps << static_cast<uint32_t>(clInfo.nGetSize());
                if (clInfo.nGetSize()) clCorps.Set(clInfo.pbyGetData(), clInfo.nGetSize());
                continue;
            }
            INQValeurRubrique* piValeur =
                m_piContexte ? m_piContexte->vpiGetValeurRubriqueTemporaire(pszFichier, pC->m_sNom.pszGet()) : nullptr;
            // Elements are numbered from 1 and a plain item has dimension 1. An element that
            // cannot be read is still serialised as an empty value, which keeps the number of
            // values equal to the dimension.
            for (int e = 1; e <= pC->m_nDimension; ++e) {
                CAny clValeur;
                if (!piValeur || !piValeur->vbGetValeurIndice(&clValeur, e)) clValeur = CAny();
                // The element's null indicator marks the value null.
                int bNull = 0;
                if (piValeur && m_piContexte->vbHRubriqueNull(&bNull, piValeur, e) && bNull) clValeur.SetNullBD();
                clValeur.Serialise(clCorps);
            }
            if (piValeur) piValeur->vRelease();
        }
    }
    // The memory is requested now that the size of the body is known: header plus body.
    stENREG_INTERNE* pst = clPersistant.pstPrend(static_cast<uint32_t>(nTAILLE_ENTETE_ENREG + clCorps.nGetSize()));
    if (!pst) return nullptr;
    // bGetDate sets the dating kind in byType and keeps its low four bits; the operation is set
    // after it.
    if (!bGetDate(pst)) return nullptr;
    pst->SetOperation(nType);
    // A record the engine holds in state 2 travels as kind 5.
    int nEtat = 1;
    if (m_bFichierNQ && m_piContexte && m_piContexte->vbHGetEtatReplication(&nEtat, pszFichier) && nEtat == 2)
        pst->SetOperation(ENREG_ETAT_MOTEUR);
    if (clCorps.nGetSize()) std::memcpy(pst->pbyCorps(), clCorps.pbyGetData(), clCorps.nGetSize());
    return pst;
}

// Plays a record image into the engine's item values, for the file named by pszAlias or, when that
// is null or empty, by m_sNom. Returns -1 on failure, 256 when an automatic identifier falls in
// this description's range, otherwise 1024. Values are set one by one, so a failure halfway leaves
// the earlier items already set.
int CFichierDescription::nDeduitEnreg(const stENREG_INTERNE* pstEnreg, const wchar_t* pszAlias) {
    if (!pstEnreg || pstEnreg->dwTaille < nTAILLE_ENTETE_ENREG) {
        __bErreur(L"EP64", 180023);
        return -1;
    }
    const wchar_t* pszFichier = pszAlias && pszAlias[0] ? pszAlias : m_sNom.pszGet();
    CKVBuffer clCorps(0, 4096);
    clCorps.SetAll(pstEnreg->pbyCorps(), pstEnreg->dwTailleCorps());
    // The normal answer. With m_bFixeIDAuto and a range from 1000 to 1999, an item of type 1 or 28
    // holding 1500 turns it into 256, while 2500 leaves it at 1024.
    int nReponse = 1024;
    for (const CChampInfo* pC : m_tabChamps) {
        uint8_t byFlags = 0;
        if (clCorps.dwGet(&byFlags, 1) != 1) break;  // a key image ends early
        if (byFlags & ENTREE_MEMO_BINAIRE) {
            uint32_t n = 0;
            // The comma expression posts the error and then yields -1. Returning the result of
            // __bErreur directly would give 0, which is not this method's failure value.
            if (clCorps.dwGet(&n, 4) != 4 || n > clCorps.nGetRemaining()) return __bErreur(L"TE45", 180034), -1;
            if (m_piContexte) m_piContexte->vbEcritMemo(pszFichier, pC->m_sNom.pszGet(), clCorps.pbyGetData() + clCorps.nGetOffset(), n);
            clCorps.Seek(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
            if (clCorps.dwGet(&n, 4) != 4 || n > clCorps.nGetRemaining()) return __bErreur(L"TE45", 180034), -1;
            // The information, to the product's own files, by memo index.
            if (m_piContexte && m_bFichierNQ && pC->m_nIndiceMemo >= 0)
                m_piContexte->vbHSetInfoMemoAvant(pszFichier, pC->m_nIndiceMemo, clCorps.pbyGetData() + clCorps.nGetOffset(), n);
            // The information block is stepped over whether or not it was given to the engine, so
            // the position is right for the next item.
            clCorps.Seek(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
            continue;
        }
        INQValeurRubrique* piValeur =
            m_piContexte ? m_piContexte->vpiGetValeurRubriqueTemporaire(pszFichier, pC->m_sNom.pszGet()) : nullptr;
        for (int e = 1; e <= pC->m_nDimension; ++e) {
            // Each value is handled in two passes: it is first stepped over to check that it is
            // whole, then the position returns here and it is really read.
            const size_t nDebut = clCorps.nGetOffset();
            if (!FakeLoadAnyFromBuffer(clCorps)) return __bErreur(L"TE45", 180034), -1;
            clCorps.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
            CAny clValeur;
            // Reading a value can throw; the exception is turned into the same error as any other
            // damaged body.
            try {
                clValeur.Deserialise(clCorps);
            } catch (...) {
                return __bErreur(L"TE45", 180034), -1;
            }
            // A value the local engine refuses is never written as NULL: the
            // record fails with the file's name (the item in the debug
            // message) and the journal stays for a later play.
            if (piValeur && !piValeur->vbSetValeurIndice(&clValeur, e) && !clValeur.bIsNullBD() && !clValeur.bIsNull()) {
                piValeur->vRelease();
                if (m_pclComposante) {
                    const std::wstring sTag = std::wstring(L"FD521 ") + pC->m_sNom.pszGet();
                    m_pclComposante->SetErreurPourReplication(sTag.c_str(), 180045, m_sNom.pszGet());
                }
                return -1;
            }
            // A value marked null: the element's null property (92) set.
            if (piValeur && (clValeur.bIsNullBD() || clValeur.bIsNull())) {
                const int32_t nUn = 1;
                piValeur->vbSetAttribut(e, 92, &nUn, sizeof(nUn));
            }
            int64_t ll = 0;
            if (m_bFixeIDAuto && (pC->m_nType == 1 || pC->m_nType == 28) && clValeur.nGetINT_64(&ll) == 0 &&
                ll >= m_nIDMin && ll <= m_nIDMax)
                nReponse = 256;
        }
        if (piValeur) piValeur->vRelease();
    }
    // A record the other side's engine held in state 2.
    if (pstEnreg->byOperation() == ENREG_ETAT_MOTEUR && m_piContexte) m_piContexte->vbHSetEtatReplication(pszFichier, 128);
    return nReponse;
}

// ---- Identifier ranges, dates, conflicts, keys ----
bool CFichierDescription::__bVerifieFichierNQPourDate(const wchar_t* pszTag) {
    // The value 95 passed last is also what the test below takes as the sign that the engine could
    // not answer.
    const int nType = CComposanteRPL::s_nGetPropertyEntier(m_piContexte, m_sNom.pszGet(), 1, 12, 95);
    if (s_bEstFichierNQ(nType)) return true;
    // Two different failures: when the engine gave no type its own error is copied, and when the
    // type is known but not native the caller's tag is posted with the file's name.
    if (nType == 95) {
        if (m_pclComposante) m_pclComposante->bCopieErreurMoteur(m_piContexte);
        return false;
    }
    if (m_pclComposante) m_pclComposante->SetErreurPourReplication(pszTag, 180039, m_sNom.pszGet());
    return false;
}

// Reserves a range of identifiers for the first item of type 1 or 28. A file that is not native,
// or has no such item, succeeds and keeps the range it had.
bool CFichierDescription::bGetPlageID() {
    if (!m_bFichierNQ) return true;
    for (const CChampInfo* p : m_tabChamps) {
        if (p->m_nType != 1 && p->m_nType != 28) continue;
        // The amount depends on the item's type: 4294967296 is 2 to the power 32 and 2097152 is 2
        // to the power 21, so type 1 reserves 2048 times more.
        const int64_t nTaille = p->m_nType == 1 ? 4294967296LL : 2097152LL;
        int64_t nMin = 0, nMax = 0;
        if (!m_piContexte ||
            !m_piContexte->vbHReservePlageID(&nMin, &nMax, m_sNom.pszGet(), p->m_sNom.pszGet(), nTaille)) {
            if (m_pclComposante) m_pclComposante->bCopieErreurMoteur(m_piContexte);
            return false;
        }
        // The members change after the engine has agreed, so a refused reservation leaves the
        // former range in place.
        m_nIDMin = nMin;
        m_nIDMax = nMax;
        return true;
    }
    return true;
}

// The counterpart of bGetPlageID: gives the engine the range already held, for instance one
// received by bDeserialise. It picks its item by the same rule, the first of type 1 or 28, and
// both must keep using the same rule.
bool CFichierDescription::bSetPlageID() {
    if (!m_bFichierNQ) return true;
    for (const CChampInfo* p : m_tabChamps) {
        if (p->m_nType != 1 && p->m_nType != 28) continue;
        if (!m_piContexte || !m_piContexte->vbHSetPlageID(m_sNom.pszGet(), p->m_sNom.pszGet(), m_nIDMin, m_nIDMax)) {
            if (m_pclComposante) m_pclComposante->bCopieErreurMoteur(m_piContexte);
            return false;
        }
        return true;
    }
    return true;
}

// Fetches the engine's serialised table description, which bSerialise can send and
// bAppliqueModificationAuto uses on arrival. A file that is not native succeeds with an empty
// table.
bool CFichierDescription::bLitDescriptionTable() {
    m_tabDescriptionTable.clear();
    if (!m_bFichierNQ) return true;
    uint32_t n = 0;
    // The first call passes no buffer and just obtains the size; the second fills a buffer of that
    // size.
    if (!m_piContexte || !m_piContexte->vbHGetDescriptionSerialisee(m_sNom.pszGet(), nullptr, 0, &n)) {
        if (m_pclComposante) m_pclComposante->bCopieErreurMoteur(m_piContexte);
        return false;
    }
    m_tabDescriptionTable.resize(n);
    uint32_t nLu = 0;
    // A partial answer counts as a failure: if 300 bytes were announced and 280 came back, the
    // table is emptied and false returned.
    if (n && (!m_piContexte->vbHGetDescriptionSerialisee(m_sNom.pszGet(), m_tabDescriptionTable.data(), n, &nLu) ||
              nLu != n)) {
        m_tabDescriptionTable.clear();
        if (m_pclComposante) m_pclComposante->bCopieErreurMoteur(m_piContexte);
        return false;
    }
    return true;
}

// Brings the structure of the local file in line with the received table description. Returns true
// when there is nothing to apply: file not native, no table received or no context. False means
// that the records must not be played yet.
bool CFichierDescription::bAppliqueModificationAuto() {
    if (!m_bFichierNQ || m_tabDescriptionTable.empty() || !m_piContexte) return true;
    INQTableDescription* piDescription = m_piContexte->vpiDescriptionDepuisSerialisee(
        m_tabDescriptionTable.data(), static_cast<uint32_t>(m_tabDescriptionTable.size()));
    // If the description cannot be rebuilt from the bytes the pointer is null, the engine is not
    // asked to change anything, and the case is handled like a refusal.
    const bool bModifie = piDescription && m_piContexte->vbHModifieStructure(m_sNom.pszGet(), piDescription, 64);
    if (piDescription) piDescription->vRelease();
    if (bModifie) return true;
    // Played without the items the local file lacks, the records would lose
    // them: the file is not played and the journal stays for a later play.
    // The engine's reason goes to the debug message.
    if (!m_pclComposante) return false;
    // The fixed text takes 8 characters and a 32-bit number at most 11, so 48 leaves ample room.
    wchar_t szTag[48];
    swprintf(szTag, 48, L"FD604 NQ%d", m_piContexte->vnGetLastErrorCode());
    m_pclComposante->SetErreurPourReplication(szTag, 180045, m_sNom.pszGet());
    return false;
}

// Dates a record image in one of three ways: from the date item when there is one, not at all for
// a file that is not native, otherwise from the engine. The way chosen goes into the high four
// bits of byType; the low four bits are kept.
bool CFichierDescription::bGetDate(stENREG_INTERNE* pst) {
    const wchar_t* pszFichier = __pszFichierLecture();
    if (m_sRubriqueDate.pszGet()[0]) {
        INQValeurRubrique* piValeur =
            m_piContexte ? m_piContexte->vpiGetValeurRubriqueTemporaire(pszFichier, m_sRubriqueDate.pszGet()) : nullptr;
        CAny clValeur;
        // The value as the item's type gives it, else as the engine's text.
        const bool bLu = piValeur && (piValeur->vbGetValeurIndice(&clValeur, 1) || piValeur->vbGetValeur(&clValeur));
        if (piValeur) piValeur->vRelease();
        if (!bLu) return __bErreur(L"FD464", 180023);
        int32_t n = 0;
        if (clValeur.nGetTypeCode() == 26) {
            // A date-time: its local fields as a 32-bit time.
            CDateTimeBase cl;
            std::memcpy(static_cast<void*>(&cl), clValeur.pbyGetValeur(), sizeof(cl));
            const time_t t = static_cast<time_t>(cl.VersMsDepuis1Janvier1970() / 1000);
            std::tm tm{};
            // gmtime_r splits the value without any shift, and mktime then reads the same fields
            // as local time. A value showing 09:30 becomes the moment when the local clock shows
            // 09:30; one hour east of UTC that is 3600 less than t.
            gmtime_r(&t, &tm);
            tm.tm_isdst = -1;
            n = static_cast<int32_t>(std::mktime(&tm));
        } else {
            int64_t ll = 0;
            // The conversion to type 8 is tried on a copy, after the direct reading as a 64-bit
            // integer has failed. If neither works, n stays 0.
            CAny clEntier(clValeur);
            if (clValeur.nGetINT_64(&ll) == 0) n = static_cast<int32_t>(ll);
            else if (clEntier.__nCastTo(8, nullptr, 0) == 0) clEntier.nGetINT(&n);
        }
        pst->nDate = n;
        pst->byType = static_cast<uint8_t>(ENREG_DATE_RUBRIQUE | (pst->byType & 0x0F));
        return true;
    }
    if (!m_bFichierNQ) {
        pst->byType = static_cast<uint8_t>(ENREG_DATE_AUCUNE | (pst->byType & 0x0F));
        return true;
    }
    // bSans is the engine's answer that the record has no replication date. The date itself is
    // requested just when bSans is 0.
    int bSans = 0;
    int32_t nDate = 0;
    if (!m_piContexte || !m_piContexte->vbHSansDateReplication(&bSans, pszFichier) ||
        (!bSans && !m_piContexte->vbHGetDateReplication(&nDate, pszFichier))) {
        if (m_pclComposante) m_pclComposante->bCopieErreurMoteur(m_piContexte);
        return false;
    }
    // Without a date the field nDate is left as it was, though the record is still marked as dated
    // by the engine.
    if (!bSans) pst->nDate = nDate;
    pst->byType = static_cast<uint8_t>(ENREG_DATE_MOTEUR | (pst->byType & 0x0F));
    return true;
}

// Gives the conflict mode that applies to this file. The file's own setting counts when the
// component has an entry for it, otherwise the component's default does; without a component the
// stored setting is returned as it is.
int CFichierDescription::eGetGestionConflit() const {
    if (!m_pclComposante) return m_stParametres.nGestionConflit;
    const int nDefaut = m_pclComposante->nGetGestionConflitDefaut();
    const bool bEntree = m_pclComposante->clGetInfoReplication().pclFichier(m_sNom.pszGet()) != nullptr;
    const int nMode = bEntree ? m_stParametres.nGestionConflit : nDefaut;
    // Mode 4 asks the filtering procedure: without one, the default.
    if (nMode == 4 && !m_pclComposante->clGetProceduresFiltre().bPourChaque(m_sNom.pszGet(), [](IAppelMethode*) { return true; }))
        return nDefaut;
    return nMode;
}

// Refuses a file in which a unique key item of type 2 has significant spaces according to the
// engine. An item for which the engine gives no answer passes.
bool CFichierDescription::bVerifieEspacesSignificatifs() {
    for (const CChampInfo* p : m_tabChamps) {
        if (!p->bEstCleUnique() || p->m_nType != 2) continue;
        int bSignificatifs = 0;
        if (m_piContexte && m_piContexte->vbHEspacesSignificatifs(&bSignificatifs, m_sNom.pszGet(), p->m_sNom.pszGet()) &&
            bSignificatifs) {
            if (m_pclComposante)
                m_pclComposante->SetErreurPourReplication(L"FD1368", 180066, m_sNom.pszGet(), p->m_sNom.pszGet());
            return false;
        }
    }
    return true;
}

// The first simple unique key in item order comes before the composite key. The result is null
// when the description has neither, so callers must test it.
const CChampInfo* CFichierDescription::__pclCalculeRubriquePremiereCleInterne() const {
    for (const CChampInfo* p : m_tabChamps)
        if (p->bEstCleUnique()) return p;
    return m_pclCleComposee;
}

// Remembers the key found by the search. The stored pointer is borrowed, so code that changes the
// items or the composite key must reset it, as __VideChamps does. A null result is not remembered
// and the search runs again next time.
const CChampInfo* CFichierDescription::__pclCalculeRubriquePremiereCle() {
    if (!m_pclPremiereCle) m_pclPremiereCle = __pclCalculeRubriquePremiereCleInterne();
    return m_pclPremiereCle;
}

// Has the engine compute the value of the composite key. tabValeurs must follow the order of
// m_tabComposantes, since the engine receives the values by position without their names.
bool CFichierDescription::__bValeurCleComposee(const std::vector<CAny>& tabValeurs, CAny& clCle) {
    // The engine takes an array of pointers. They point into tabValeurs, which must not change
    // before the call returns.
    std::vector<const CAny*> tab;
    for (const CAny& cl : tabValeurs) tab.push_back(&cl);
    if (!m_pclCleComposee || !m_piContexte ||
        !m_piContexte->vbHCleComposee(&clCle, __pszFichierLecture(), m_pclCleComposee->m_sNom.pszGet(),
                                      static_cast<int>(tab.size()), tab.data(), 1)) {
        if (m_pclComposante) m_pclComposante->bCopieErreurMoteur(m_piContexte);
        return false;
    }
    return true;
}

// Makes the key image of a full record when the key is composite. The body has no entry for that
// key, so its components are decoded from the walk and the engine computes the value; this
// therefore needs a context, unlike the plain copy in __pstEnregCourt.
stENREG_INTERNE* CFichierDescription::__pstEnregCourtComposeeCleUnique(const stENREG_INTERNE* pstComplet,
                                                                      CEnregPersistant& clPersistant) {
    // The full body walked by the description that built it: the first
    // element of each component goes into its slot.
    const CFichierDescription* pclSource =
        m_tabChamps.empty() && m_pclDescriptionComplete ? m_pclDescriptionComplete : this;
    CKVBuffer clCorps(0, 4096);
    clCorps.SetAll(pstComplet->pbyCorps(), pstComplet->dwTailleCorps());
    std::vector<CAny> tabValeurs(m_tabComposantes.size());
    for (const CChampInfo* pC : pclSource->m_tabChamps) {
        uint8_t byFlags = 0;
        if (clCorps.dwGet(&byFlags, 1) != 1) {
            __bErreur(L"TE45", 180034);
            return nullptr;
        }
        if (byFlags & ENTREE_MEMO_BINAIRE) {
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
        // The number of components serves as the mark for "not a component": with two components,
        // slots 0 and 1 are real and 2 means that the item is just stepped over.
        size_t nSlot = m_tabComposantes.size();
        for (size_t c = 0; c < m_tabComposantes.size(); ++c)
            if (pC->bMemeNom(m_tabComposantes[c].pszGet())) nSlot = c;
        // Every element has to be passed to reach the next item, even though the first one alone
        // is kept.
        for (int e = 0; e < pC->m_nDimension; ++e) {
            const size_t nDebut = clCorps.nGetOffset();
            if (!FakeLoadAnyFromBuffer(clCorps)) {
                __bErreur(L"TE45", 180034);
                return nullptr;
            }
            if (e != 0 || nSlot == m_tabComposantes.size()) continue;
            // Goes back to decode the value that was just checked. Deserialise must leave the
            // position right after it, as the next element or item is read from there.
            clCorps.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
            try {
                tabValeurs[nSlot].Deserialise(clCorps);
            } catch (...) {
                __bErreur(L"TE45", 180034);
                return nullptr;
            }
        }
    }
    CAny clCle;
    if (!__bValeurCleComposee(tabValeurs, clCle)) return nullptr;
    CKVBuffer clCle64(0, 65536);
    clCle.Serialise(clCle64);
    // The extra byte is the entry's flag: a serialised key of 20 bytes needs the header plus 21.
    stENREG_INTERNE* pst = clPersistant.pstPrend(static_cast<uint32_t>(nTAILLE_ENTETE_ENREG + 1 + clCle64.nGetSize()));
    if (!pst) return nullptr;
    // Date and type come from the full record, so its key image sorts and plays with the same date
    // and operation.
    pst->nDate = pstComplet->nDate;
    pst->byType = pstComplet->byType;
    pst->pbyCorps()[0] = ENTREE_CLE_UNIQUE;
    if (clCle64.nGetSize()) std::memcpy(pst->pbyCorps() + 1, clCle64.pbyGetData(), clCle64.nGetSize());
    return pst;
}
