#include "gui/composante/FileFactory.h"

#include <cstdint>
#include <cwctype>

#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/files/DiskFile.h"
#include "base/files/MemoryStream.h"
#include "base/files/XFile.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"

namespace {
CTString& sCheminProjet() {
    static CTString s;
    return s;
}

bool bDepuisRacine(const wchar_t* psz) {
    if (psz[0] == L'/' || psz[0] == L'\\') return true;
    return std::iswalpha(static_cast<wint_t>(psz[0])) && psz[1] == L':';
}
}  // namespace

void OBJ_SetCheminProjet(const wchar_t* pszChemin) { sCheminProjet().Set(pszChemin); }
const wchar_t* OBJ_pszGetCheminProjet() { return sCheminProjet().pszGet(); }

CTString CFileFactory::s_sCheminDisque(const wchar_t* pszNom) {
    CTString s(pszNom);
    if (pszNom && !bDepuisRacine(pszNom) && sCheminProjet().nTaille() > 0)
        s.Set(sCheminProjet().pszGet(), L"\\", pszNom);
    return s;
}

bool CFileFactory::bOpenDiscFile(const wchar_t* pszNom, CXFile* pclFichier) {
    if (!pszNom || !*pszNom || !pclFichier) return false;
    const CTString sChemin = s_sCheminDisque(pszNom);
    if (!CDiskFile::bIsAFile(sChemin.pszGet(), nullptr)) return false;
    return pclFichier->bOpen(sChemin.pszGet(), IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK,
                             IXStream::eCREATE_OPEN_ALWAYS, IXStream::eFLAG_NONE, nullptr);
}

bool CFileFactory::bOpenFile(const wchar_t* pszNom, CXFile** ppclFichier) {
    *ppclFichier = nullptr;
    auto* pcl = new CXFile();
    if (!bOpenDiscFile(pszNom, pcl)) {
        delete pcl;
        return false;
    }
    *ppclFichier = pcl;
    return true;
}

bool CFileFactory::bOpenFile(const wchar_t* pszNom, CXFile** ppclFichier, IVM* piVM, CSimpleBuffer* pclOctets) {
    if (!piVM) return bOpenFile(pszNom, ppclFichier);
    *ppclFichier = nullptr;
    if (!pszNom || !pclOctets) return false;
    // The request record: its size, the file name, the buffer, the -1 word
    // and the context the virtual machine hands out for it.
    void* pContexte = piVM->piGetContextePage();
    IVMData* piData = piVM->piGetVMData();
    if (!piData) return false;
    CKVBuffer clLu;
    STVMDataRequeteFichier st;
    st.pszFichier = pszNom;
    st.pclSortie = &clLu;
    st.pContexte = pContexte;
    if (piData->pclChargeFichier(&st) != nullptr) return false;
    pclOctets->TransfertUncodedBufferFromKVBuffer(clLu);
    if (pclOctets->nGetSize() > UINT32_MAX) return false;

    auto* piFlux = new CMemoryStream();  // counted from 0: the file object's reference frees it
    if (!piFlux->bAssociate(pclOctets->pGetBuffer(), static_cast<uint32_t>(pclOctets->nGetSize())) ||
        !piFlux->bOpen(L"", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                       IXStream::eFLAG_NONE, nullptr)) {
        delete piFlux;
        return false;
    }
    *ppclFichier = new CXFile(piFlux);
    return true;
}

bool CFileFactory::bOpenArchive(const wchar_t* pszNom, CKVBuffer* pclBuffer) {
    CXFile* pcl = nullptr;
    if (!pclBuffer || !bOpenFile(pszNom, &pcl)) return false;
    const int64_t nTaille = pcl->oGetSize();
    const bool bLu = nTaille >= 0 && nTaille <= UINT32_MAX &&
                     pclBuffer->bSetAllFromFile(pcl, static_cast<uint32_t>(nTaille), nullptr);
    pcl->Close();
    delete pcl;
    return bLu;
}
