#include "groupware/records/LectureGPU.h"

#include "base/serial/KVBufferMark.h"

void CLectureGPU::xEndommage(const wchar_t* pszRaison) { throw CDonneesEndommageesGPU{pszRaison}; }

int32_t CLectureGPU::nEntier() {
    int32_t n = 0;
    if (m_cl.nGetRemaining() < sizeof(n) || !m_cl.Get(&n, sizeof(n))) xEndommage(L"integer beyond the data");
    return n;
}

CTString CLectureGPU::sTexte() {
    CTString s;
    if (!m_cl.bReadString(s, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) xEndommage(L"no stored text at the position");
    return s;
}

CXYString<wchar_t> CLectureGPU::czTexte() {
    CXYString<wchar_t> s;
    if (!m_cl.bReadString(s, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) xEndommage(L"no stored text at the position");
    return s;
}

size_t CLectureGPU::nDebutSection() {
    if (m_cl.nGetRemaining() < 4) xEndommage(L"section mark beyond the data");
    const size_t nDebut = m_cl.nGetOffset();
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(m_cl);
    if (nFin < nDebut + 4 || nFin > m_cl.nGetSize()) xEndommage(L"section length outside the data");
    return nFin;
}

void CLectureGPU::FinSection(size_t nFin) {
    if (m_cl.nGetOffset() != nFin) xEndommage(L"section content does not end at its mark");
    CKVBufferMark::s_ReadEndMark(m_cl, nFin);
}

void CLectureGPU::FinDonnees() {
    if (m_cl.nGetRemaining() != 0) xEndommage(L"data after the record");
}
