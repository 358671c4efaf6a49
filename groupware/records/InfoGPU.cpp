#include "groupware/records/InfoGPU.h"

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "groupware/records/LectureGPU.h"

void CInfoGPU::Serialise(CKVBufferMark& cl) const {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(cl);
    cl << static_cast<int32_t>(0);
    cl << static_cast<int32_t>(m_tabElement.GetSize());
    for (int i = 0; i < m_tabElement.GetSize(); ++i) {
        const size_t nDebutTexte = CKVBufferMark::s_dwWriteBeginMark(cl);
        const wchar_t* psz = m_tabElement[i].pszGet();
        cl.SetString(psz ? psz : L"");
        CKVBufferMark::s_WriteEndMark(cl, nDebutTexte);
    }
    CKVBufferMark::s_WriteEndMark(cl, nDebut);
}

bool CInfoGPU::Deserialise(CKVBufferMark& cl) {
    m_tabElement.RemoveAll();
    try {
        CLectureGPU lu(cl);
        const size_t nFin = lu.nDebutSection();
        static_cast<void>(lu.nEntier());
        const int32_t nNb = lu.nEntier();
        // Each entry takes at least its mark and one byte of text.
        if (nNb < 0 || static_cast<size_t>(nNb) > (nFin - cl.nGetOffset()) / 5) lu.xEndommage(L"count beyond the data");
        for (int32_t i = 0; i < nNb; ++i) {
            const size_t nFinTexte = lu.nDebutSection();
            if (nFinTexte > nFin) lu.xEndommage(L"entry outside the list");
            m_tabElement.Add(lu.czTexte());
            lu.FinSection(nFinTexte);
        }
        lu.FinSection(nFin);
        return true;
    } catch (const CDonneesEndommageesGPU&) {
    } catch (const CXError&) {
    }
    m_tabElement.RemoveAll();
    return false;
}
