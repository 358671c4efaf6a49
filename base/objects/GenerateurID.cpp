#include "base/objects/GenerateurID.h"

#include <atomic>
#include <ctime>

#include "base/platform/WinApi.h"

namespace {
// No lock is taken: the kind is set once at start, and the counter steps
// atomically so that two threads never draw the same counter value.
std::atomic<uint32_t> gnGenre{0};
std::atomic<uint16_t> gnCompteur{0};
}  // namespace

void gInitGenerator(eIdGenerator eGenre) { gnGenre.store(eGenre, std::memory_order_relaxed); }

uint64_t gqwGenerateNewID() {
    uint32_t dwTemps = static_cast<uint32_t>(std::time(nullptr)) & 0x0FFFFFFFu;
    uint32_t dwHaut = dwTemps + gnGenre.load(std::memory_order_relaxed);
    uint16_t nCompteur = gnCompteur.fetch_add(1, std::memory_order_relaxed);
    uint32_t dwBas = (static_cast<uint32_t>(nCompteur) << 16) | (GetTickCount() & 0xFFFFu);
    return (static_cast<uint64_t>(dwHaut) << 32) | dwBas;
}
