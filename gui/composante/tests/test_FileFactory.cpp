// The file opener: which path a name opens, files of the project folder,
// and files that the virtual machine's data service holds (the stand-in
// serves them from tests/fichiers/).
#include <string>

#include "base/abi/IVM.h"
#include "base/files/XFile.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/composante/FileFactory.h"
#include "host/services/HostVMData.h"

namespace {

std::wstring sDossierFichiers() {
    const std::string s = __FILE__;
    const std::string d = s.substr(0, s.find_last_of('/')) + "/fichiers";
    return std::wstring(d.begin(), d.end());
}

// The bytes from the file's position to its end.
std::string sContenu(CXFile* pcl) {
    std::string s(256, '\0');
    uint32_t n = 0;
    EXPECT_TRUE(pcl->bRead(s.data(), static_cast<uint32_t>(s.size()), &n));
    s.resize(n);
    return s;
}

// A virtual machine that hands out the host's data service and a context
// of its own.
class CVMFichiers final : public IVM {
public:
    IVMData* piGetVMData() override { return kvhost::piVMData(); }
    void* piGetContextePage() override { return &m_nContexte; }
    int m_nContexte = 0;
};

class FileFactoryOBJ : public ::testing::Test {
protected:
    void TearDown() override {
        OBJ_SetCheminProjet(nullptr);
        kvhost::EffaceVMData();
    }
    CFileFactory m_clFabrique;
};

TEST_F(FileFactoryOBJ, NamesFromTheRootAreKept) {
    struct {
        const wchar_t* pszNom;
        const wchar_t* pszChemin;
    } cas[] = {
        {L"/abs/x.txt", L"/abs/x.txt"}, {L"\\abs\\x.txt", L"\\abs\\x.txt"}, {L"C:\\x.txt", L"C:\\x.txt"},
        {L"c:x.txt", L"c:x.txt"},       {L"x.txt", L"/projet\\x.txt"},      {L"sous/x.txt", L"/projet\\sous/x.txt"},
        {L"1:x", L"/projet\\1:x"},      {L":x", L"/projet\\:x"},
    };
    OBJ_SetCheminProjet(L"/projet");
    for (const auto& c : cas) EXPECT_STREQ(CFileFactory::s_sCheminDisque(c.pszNom).pszGet(), c.pszChemin) << c.pszNom;
    OBJ_SetCheminProjet(L"");
    EXPECT_STREQ(CFileFactory::s_sCheminDisque(L"x.txt").pszGet(), L"x.txt");
}

TEST_F(FileFactoryOBJ, FilesOfTheProjectFolder) {
    OBJ_SetCheminProjet(sDossierFichiers().c_str());
    {
        CXFile cl;
        ASSERT_TRUE(m_clFabrique.bOpenFile(L"projet.txt", &cl));
        EXPECT_EQ(sContenu(&cl), "donnees du projet\n");
    }
    {
        CXFile cl;
        ASSERT_TRUE(m_clFabrique.bOpenDiscFile((sDossierFichiers() + L"/octets.bin").c_str(), &cl));
        EXPECT_EQ(sContenu(&cl), std::string("AB\0CD", 5));
    }
    // Absent files and folders are not opened (nor created).
    for (const wchar_t* psz : {L"absent.txt", L"", L".", static_cast<const wchar_t*>(nullptr)}) {
        CXFile cl;
        EXPECT_FALSE(m_clFabrique.bOpenDiscFile(psz, &cl));
    }
    CXFile cl;
    EXPECT_FALSE(m_clFabrique.bOpenDiscFile(L"absent.txt", &cl));
    EXPECT_FALSE(m_clFabrique.bOpenFile((sDossierFichiers() + L"/absent.txt").c_str(), &cl));

    CXFile* pcl = reinterpret_cast<CXFile*>(0x1);
    EXPECT_FALSE(m_clFabrique.bOpenFile(L"absent.txt", &pcl));
    EXPECT_EQ(pcl, nullptr);
    ASSERT_TRUE(m_clFabrique.bOpenFile(L"projet.txt", &pcl));
    EXPECT_EQ(sContenu(pcl), "donnees du projet\n");
    delete pcl;

    CKVBuffer clBuffer;
    ASSERT_TRUE(m_clFabrique.bOpenArchive(L"octets.bin", &clBuffer));
    ASSERT_EQ(clBuffer.nGetSize(), 5u);
    char sz[5];
    ASSERT_TRUE(clBuffer.Get(sz, 5));
    EXPECT_EQ(std::string(sz, 5), std::string("AB\0CD", 5));
    EXPECT_FALSE(m_clFabrique.bOpenArchive(L"absent.txt", &clBuffer));
}

TEST_F(FileFactoryOBJ, FilesTheVirtualMachineHolds) {
    kvhost::SetDossierProjetVMData(sDossierFichiers());
    CVMFichiers vm;
    CSimpleBuffer clOctets;
    CXFile* pcl = nullptr;
    ASSERT_TRUE(m_clFabrique.bOpenFile(L"octets.bin", &pcl, &vm, &clOctets));
    ASSERT_NE(pcl, nullptr);
    // The bytes are in the caller's buffer, and the file reads them there.
    ASSERT_EQ(clOctets.nGetSize(), 5u);
    EXPECT_EQ(std::string(static_cast<const char*>(clOctets.pGetBuffer()), 5), std::string("AB\0CD", 5));
    EXPECT_EQ(pcl->oGetSize(), 5);
    EXPECT_EQ(sContenu(pcl), std::string("AB\0CD", 5));
    delete pcl;
    // The request: the file name, the -1 word and the virtual machine's context.
    auto requetes = kvhost::RequetesVMData();
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_EQ(requetes[0].sFichier, L"octets.bin");
    EXPECT_EQ(requetes[0].sElement, L"");
    EXPECT_EQ(requetes[0].nTypeElement, 0);
    EXPECT_EQ(requetes[0].nMoinsUn, -1);
    EXPECT_EQ(requetes[0].pContexte, &vm.m_nContexte);

    // Refused by the service: false and no file.
    for (const wchar_t* psz : {L"absent.bin", L"../fichiers/octets.bin"}) {
        pcl = reinterpret_cast<CXFile*>(0x1);
        EXPECT_FALSE(m_clFabrique.bOpenFile(psz, &pcl, &vm, &clOctets)) << psz;
        EXPECT_EQ(pcl, nullptr);
    }
    EXPECT_FALSE(m_clFabrique.bOpenFile(L"octets.bin", &pcl, &vm, nullptr));
    // Without a virtual machine the name is a file of the project folder.
    OBJ_SetCheminProjet(sDossierFichiers().c_str());
    ASSERT_TRUE(m_clFabrique.bOpenFile(L"projet.txt", &pcl, nullptr, &clOctets));
    EXPECT_EQ(sContenu(pcl), "donnees du projet\n");
    delete pcl;
    EXPECT_EQ(kvhost::RequetesVMData().size(), 3u);
}

}  // namespace
