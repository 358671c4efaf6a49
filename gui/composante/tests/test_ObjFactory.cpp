// The object factory by type id: the type table against the module's lists
// of types and controls, creation and aggregates (through test rows until
// the classes join the module), the window-stream record skip, and the
// execution object with the dynamic types.
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/IGeoPosition.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/objects/Objet.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ChronoObj.h"
#include "gui/composante/DllExecutionObj.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/composante/ObjFactory.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostGeoPosition.h"
#include "host/services/HostServices.h"

namespace {

using F = CObjFactory;

// The code of the module error that fn throws (0 when it throws none).
template <typename FN>
unsigned nErreurLevee(FN fn, std::wstring* psMessage = nullptr) {
    try {
        fn();
    } catch (const CXError& e) {
        if (psMessage) *psMessage = e.pszGetUserMessage();
        return e.nGetUserErrorCode();
    }
    return 0;
}

TEST(ObjFactoryOBJ, TypeTableAvailabilityAndControls) {
    // The counts of the module's type list: 59 types exist here, 71 ids are
    // controls, 23 are both.
    int nDisponibles = 0, nChamps = 0, nLesDeux = 0;
    for (int n = 0; n < F::nNB_ID_OBJET; ++n) {
        const bool bDispo = F::sbEstIDChampSupportePlatforme(static_cast<F::ID_OBJET>(n), 0);
        const bool bChamp = bEstIDChamp(static_cast<unsigned>(n));
        nDisponibles += bDispo;
        nChamps += bChamp;
        nLesDeux += bDispo && bChamp;
    }
    EXPECT_EQ(nDisponibles, 59);
    EXPECT_EQ(nChamps, 71);
    EXPECT_EQ(nLesDeux, 23);

    struct {
        int nId;
        bool bDisponible, bChamp;
    } cas[] = {
        {0, true, false},    {1, true, false},    {2, true, true},     {10, true, true},  {11, false, true},
        {40, true, true},    {41, true, false},   {42, false, true},   {43, true, true},  {58, true, false},
        {64, false, false},  {65, true, false},   {70, false, true},   {123, true, false}, {132, false, true},
        {133, false, false}, {134, false, false}, {-1, false, false},  {INT_MIN, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(F::sbEstIDChampSupportePlatforme(static_cast<F::ID_OBJET>(c.nId), 0), c.bDisponible);
        EXPECT_EQ(bEstIDChamp(static_cast<unsigned>(c.nId)), c.bChamp);
    }
}

TEST(ObjFactoryOBJ, CreationByTypeId) {
    // Unknown or absent types throw 10012 with the id, the output cleared.
    for (int nId : {11, 134, -1, 64, INT_MAX}) {
        SCOPED_TRACE(nId);
        void* p = reinterpret_cast<void*>(0x1);
        std::wstring sMessage;
        EXPECT_EQ(nErreurLevee([&] { F::xResCreateChamp(static_cast<F::ID_OBJET>(nId), &p); }, &sMessage), 10012u);
        EXPECT_EQ(p, nullptr);
        EXPECT_NE(sMessage.find(std::to_wstring(nId)), std::wstring::npos) << std::string(sMessage.begin(), sMessage.end());
    }
    // Types of the module whose class the factory does not make: E_FAIL.
    // The calendar (47) and the bar code (26) joined the module; the table
    // cell (54) is made by its table.
    for (int nId : {0, 54}) {
        SCOPED_TRACE(nId);
        void* p = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(F::xResCreateChamp(static_cast<F::ID_OBJET>(nId), &p), kOBJ_E_FAIL);
        EXPECT_EQ(p, nullptr);
    }
    // The bar-code control.
    void* p = nullptr;
    EXPECT_EQ(F::xResCreateChamp(static_cast<F::ID_OBJET>(26), &p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<CObjet*>(p)->nRelease(), 0);
}

TEST(ObjFactoryOBJ, AggregateRefusesWhatTheTableCannotGive) {
    // Ids outside the table are refused before the table is read.
    // 54 in place of 26 and 47, the bar code and the calendar now made.
    for (int nId : {-1, 134, 1000, INT_MIN, INT_MAX, 11, 70, 54}) {
        SCOPED_TRACE(nId);
        void* p = nullptr;
        EXPECT_FALSE(F::bCreateAgregat(nId, &p, nullptr));
        EXPECT_EQ(p, nullptr);
    }
    EXPECT_FALSE(F::bCreateAgregat(2, nullptr, nullptr));
}

// ---- Creation and aggregates over test rows

int gnVivants = 0;
class CObjetEssai;
CObjetEssai* gpclDernier = nullptr;  // the last object a creation function made

class CObjetEssai : public CObjet {
public:
    explicit CObjetEssai(bool bAgregat) : m_bAgregat(bAgregat) { ++gnVivants; }
    ~CObjetEssai() override { --gnVivants; }
    void CreateAgregat() override {
        if (m_bAgregat) SetAgregat(&m_nAgregat);
    }
    int m_nAgregat = 0;

private:
    bool m_bAgregat;
};

int32_t hCreeAvecAgregat(void** pp) {
    gpclDernier = new CObjetEssai(true);
    *pp = static_cast<CObjet*>(gpclDernier);
    return 1;  // any status that is not negative
}
int32_t hCreeSansAgregat(void** pp) {
    *pp = static_cast<CObjet*>(new CObjetEssai(false));
    return 0;
}
int32_t hEchoue(void**) { return static_cast<int32_t>(0x80070057u); }
int32_t hNeStockeRien(void**) { return 0; }

TEST(ObjFactoryOBJ, CreationFunctionStatuses) {
    const F::STDeclareObjet avec{5, hCreeAvecAgregat}, echec{5, hEchoue}, rien{5, hNeStockeRien};
    void* p = nullptr;
    EXPECT_EQ(F::_xnCreeDepuis(avec, 5, &p), kOBJ_S_OK);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<CObjet*>(p)->nGetRefCount(), 1);  // the caller's reference
    static_cast<CObjet*>(p)->nRelease();
    EXPECT_EQ(F::_xnCreeDepuis(echec, 5, &p), static_cast<int32_t>(0x80070057u));
    EXPECT_EQ(F::_xnCreeDepuis(rien, 5, &p), kOBJ_E_OUTOFMEMORY);
    EXPECT_EQ(p, nullptr);
    // A row of a type that does not exist is never called.
    const F::STDeclareObjet absent{-1, hCreeAvecAgregat};
    EXPECT_EQ(nErreurLevee([&] { F::_xnCreeDepuis(absent, 11, &p); }), 10012u);
    EXPECT_EQ(gnVivants, 0);
}

TEST(ObjFactoryOBJ, AggregateHoldsTheObjectsReference) {
    const F::STDeclareObjet avec{58, hCreeAvecAgregat};
    // A new object: the interface holds its only reference.
    void* pi = nullptr;
    ASSERT_TRUE(F::_bAgregatDepuis(avec, &pi, nullptr));
    ASSERT_EQ(gnVivants, 1);
    CObjetEssai* pclNouveau = gpclDernier;
    EXPECT_EQ(pi, &pclNouveau->m_nAgregat);
    EXPECT_EQ(pclNouveau->nGetRefCount(), 1);
    // A second request with the interface still set changes nothing.
    void* const piAvant = pi;
    EXPECT_FALSE(F::_bAgregatDepuis(avec, &pi, nullptr));
    EXPECT_EQ(pi, piAvant);
    EXPECT_EQ(gnVivants, 1);

    // An existing object: one more reference, held by the interface.
    auto* pcl = new CObjetEssai(true);
    void* piExistant = nullptr;
    ASSERT_TRUE(F::_bAgregatDepuis(avec, &piExistant, static_cast<CObjet*>(pcl)));
    EXPECT_EQ(piExistant, &pcl->m_nAgregat);
    EXPECT_EQ(pcl->nGetRefCount(), 2);
    EXPECT_EQ(pcl->nRelease(), 1);
    pcl->nRelease();
    EXPECT_EQ(gnVivants, 1);
    // The new object goes with its interface's reference.
    pclNouveau->nRelease();
    EXPECT_EQ(gnVivants, 0);
}

TEST(ObjFactoryOBJ, AggregateFailuresLeaveNothingBehind) {
    void* pi = nullptr;
    // A failed creation, and a class without an aggregate: false, no object
    // left alive (the leak checker sees the rest).
    EXPECT_FALSE(F::_bAgregatDepuis({58, hEchoue}, &pi, nullptr));
    EXPECT_FALSE(F::_bAgregatDepuis({58, hNeStockeRien}, &pi, nullptr));
    EXPECT_FALSE(F::_bAgregatDepuis({58, hCreeSansAgregat}, &pi, nullptr));
    EXPECT_EQ(pi, nullptr);
    EXPECT_EQ(gnVivants, 0);
    auto* pcl = new CObjetEssai(false);
    EXPECT_FALSE(F::_bAgregatDepuis({58, hCreeSansAgregat}, &pi, static_cast<CObjet*>(pcl)));
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    // Rows of absent types or without a creation function refuse an
    // existing object as well.
    EXPECT_FALSE(F::_bAgregatDepuis({-1, hCreeAvecAgregat}, &pi, static_cast<CObjet*>(pcl)));
    EXPECT_FALSE(F::_bAgregatDepuis({58, nullptr}, &pi, static_cast<CObjet*>(pcl)));
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    pcl->nRelease();
    EXPECT_EQ(gnVivants, 0);
}

// ---- Window-stream records

std::vector<uint8_t> Record(uint32_t nVersion, uint32_t nTaille, size_t nCorps, size_t nSuite) {
    std::vector<uint8_t> v;
    for (uint32_t w : {nVersion, nTaille})
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(w >> (8 * i)));
    v.insert(v.end(), nCorps + nSuite, 0xAB);
    return v;
}

TEST(ObjFactoryOBJ, WindowStreamRecordSkip) {
    struct {
        const char* pszCas;
        std::vector<uint8_t> octets;
        size_t nPosition;  // after the skip
        unsigned nErreur;
    } cas[] = {
        {"size 0: version and size only", Record(7, 0, 0, 5), 8, 0},
        {"size 12: 4 + 12 bytes", Record(100, 12, 8, 3), 16, 0},
        {"version 0, size 4: the size field alone", Record(0, 4, 0, 2), 8, 0},
        {"size below its own field", Record(3, 2, 0, 4), 6, 10011},
        {"size past the end", Record(3, 40, 5, 0), 13, 10011},
        {"size that would wrap", Record(3, 0xFFFFFFF8u, 4, 0), 12, 10011},
        {"version above 100", Record(101, 0, 0, 0), 4, 10084},
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CKVBuffer b;
        b.SetAll(c.octets.data(), c.octets.size());
        EXPECT_EQ(nErreurLevee([&] { xDeserialiseAVideFluxFenetre(&b); }), c.nErreur);
        EXPECT_EQ(b.nGetOffset(), c.nPosition);
        EXPECT_EQ(b.nGetSize(), c.octets.size());
    }
    // Too short for its fields: the buffer's own error.
    for (size_t n : {size_t(0), size_t(3), size_t(6)}) {
        CKVBuffer b;
        b.SetAll(Record(1, 0, 0, 0).data(), n);
        EXPECT_NE(nErreurLevee([&] { xDeserialiseAVideFluxFenetre(&b); }), 0u) << n;
    }
}

TEST(ObjFactoryOBJ, ActionBarRecordSkip) {
    // The first word is not a version: any value passes.
    struct {
        std::vector<uint8_t> octets;
        size_t nPosition;
        unsigned nErreur;
    } cas[] = {
        {Record(0xFFFFFFFFu, 0, 0, 3), 8, 0},
        {Record(101, 10, 6, 2), 14, 0},
        {Record(5, 30, 6, 0), 14, 10011},
    };
    for (auto& c : cas) {
        CKVBuffer b;
        b.SetAll(c.octets.data(), c.octets.size());
        EXPECT_EQ(nErreurLevee([&] { DeserialiseActionBarDansLeVide(&b); }), c.nErreur) << c.nPosition;
        EXPECT_EQ(b.nGetOffset(), c.nPosition);
    }
}

TEST(ObjFactoryOBJ, WindowStreamRecordInPackedBuffer) {
    // The version plain, the size and the record packed after it: the size
    // is read once the content is unpacked.
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    b.DefineFirstCodedByte(4);
    const std::vector<uint8_t> v = Record(9, 20, 16, 4);
    b.SetAll(v.data(), v.size());
    b.__CodeBuffer();
    ASSERT_TRUE(b.bEstCode());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    EXPECT_EQ(nErreurLevee([&] { xDeserialiseAVideFluxFenetre(&b); }), 0u);
    EXPECT_EQ(b.nGetOffset(), 24u);
}

TEST(ObjFactoryOBJ, BoundedVersion) {
    struct {
        uint32_t nVersion;
        unsigned nErreur;
    } cas[] = {{4, 10014}, {5, 0}, {10, 0}, {11, 10084}, {0xFFFFFFFFu, 10084}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nVersion);
        CKVBuffer b;
        b << c.nVersion;
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        unsigned nLu = 0;
        std::wstring sMessage;
        EXPECT_EQ(nErreurLevee([&] { nLu = xdwGetCheckVersion(b, 5, 10); }, &sMessage), c.nErreur);
        if (c.nErreur == 0) EXPECT_EQ(nLu, c.nVersion);
        else EXPECT_NE(sMessage.find(L"KVOBJ"), std::wstring::npos);
    }
}

// ---- Execution object

class ExecutionOBJ : public ::testing::Test {
protected:
    void SetUp() override { m_piFactory = CInformationDLL::ms_piGlobalFactory; }
    void TearDown() override {
        CInformationDLL::ms_piGlobalFactory = m_piFactory;
        IGeoPosition::ms_piType = nullptr;
    }
    IGlobalFactory* m_piFactory = nullptr;
};

// Through the Execution export's dispatcher, as the virtual machine drives
// the module: start (without a virtual machine handle, so that only the
// module's own start runs), the dynamic types, the dump, the stop.
TEST_F(ExecutionOBJ, StartTypesDumpStop) {
    ASSERT_EQ(CBaseExecutionDLL::s_pclGet(), nullptr);
    ASSERT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_INITIALISE, nullptr), 1);
    ASSERT_NE(dynamic_cast<CDllExecutionObj*>(CBaseExecutionDLL::s_pclGet()), nullptr);

    CXErrorModule clErreur;
    CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_INIT_TYPE_MOSA, &clErreur), 1);
    EXPECT_EQ(IGeoPosition::ms_piType, static_cast<void*>(kvhost::TypeGeoPosition()));
    // Without the type: 2, and no type kept.
    const std::wstring sRef = L"+:010:13:COM:g\u00e9oPosition";
    kvhost::RetireTypeGlobal(sRef);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_INIT_TYPE_MOSA, &clErreur), 2);
    EXPECT_EQ(IGeoPosition::ms_piType, nullptr);
    kvhost::AjouteTypeGlobal(sRef, kvhost::TypeGeoPosition());
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_INIT_TYPE_MOSA, &clErreur), 1);
    // No application object yet: nothing to dump.
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_DUMP_MEMOIRE, nullptr), 0);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_DUMP_MEMOIRE, reinterpret_cast<void*>(0x10)), 0);

    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_TERMINE, nullptr), 1);
    EXPECT_EQ(CBaseExecutionDLL::s_pclGet(), nullptr);
    // Without a global factory the object answers false by itself.
    CDllExecutionObj o;
    CInformationDLL::ms_piGlobalFactory = nullptr;
    EXPECT_FALSE(o.vbInitialiseTypeMOSA(&clErreur));
}

// ---- Chronometer

TEST(ChronoObjOBJ, StartStopReset) {
    CChronoObj c;
    EXPECT_FALSE(c.bEstLance());
    const uint32_t nMaintenant = GetTickCount();
    c.LanceChronoAt(static_cast<long>(nMaintenant) - 500);
    EXPECT_TRUE(c.bEstLance());
    const int64_t nAvant = c.nDureeEcoulee();
    EXPECT_GE(nAvant, 500);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GT(c.nDureeEcoulee(), nAvant);  // grows while running
    c.StoppeChrono();
    const int64_t nArret = c.nDureeEcoulee();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(c.nDureeEcoulee(), nArret);  // fixed once stopped
    c.LanceChrono();
    EXPECT_LT(c.nDureeEcoulee(), 500);     // a new start clears the stop
    c.RazChrono();
    EXPECT_FALSE(c.bEstLance());
    // A start just before the 32-bit counter wrapped still measures the time
    // that passed (modulo 2^32), not a negative duration.
    const uint32_t nDebut = 0xFFFFFF00u;
    c.LanceChronoAt(static_cast<long>(nDebut));
    const uint32_t n0 = GetTickCount();
    c.StoppeChrono();
    const uint32_t n1 = GetTickCount();
    EXPECT_GE(c.nDureeEcoulee(), static_cast<int64_t>(static_cast<uint32_t>(n0 - nDebut)));
    EXPECT_LE(c.nDureeEcoulee(), static_cast<int64_t>(static_cast<uint32_t>(n1 - nDebut)));
}

}  // namespace
