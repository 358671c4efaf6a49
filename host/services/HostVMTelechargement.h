// The virtual machine's download functions, run by slot 67 for component 10
// (the HTTP client module), registered on every virtual machine:
//
// - 61 downloads an address into a binary buffer. Arguments: the address
//   (a text), then, optionally, the most bytes the body may have (a decimal
//   text; without it, TAILLE_MAX_TELECHARGEMENT). The result (the value
//   given by slot 328) is always a binary buffer (type 28): the body of a
//   2xx answer, empty for any failure. The call answers true for a 2xx
//   answer whose body is within the bound; false (empty buffer) for an
//   address the HTTP service refuses (only 127.0.0.1 is reached), a
//   transport failure or a time-out, another status, a body above the bound
//   (refused before it is read whole) or a bound that is not a positive
//   number.
// - 62 finishes the download: the HTTP service kept since 61 for this
//   virtual machine is given back. True, also when there was nothing to
//   finish.
//
// The requests go through the HTTP service (HostHTTP.h) with its time-out
// (30 s unless SetTimeOutTelechargementVM sets one). Every call is recorded
// for tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvhost {

class CHostVM;

// The default bound of a body: the bytes of a picture at the painter's
// pixel limit (2^28 pixels) as one byte a pixel; callers give their own.
constexpr size_t TAILLE_MAX_TELECHARGEMENT = size_t(1) << 28;

// Registers 61 and 62 of component 10 on that virtual machine (its
// constructor does).
void EnregistreFonctionsTelechargement(CHostVM& vm);

// The time-out in milliseconds given to the HTTP service of the later
// downloads; 0 or less: the service's own (30 s).
void SetTimeOutTelechargementVM(int nMs);
// Tests only: an https address on 127.0.0.1 is fetched as http (the
// loopback server of the tests speaks plain HTTP). Off by default.
void SetHttpsEnClairTelechargementVM(bool b);

struct CTelechargementVM {
    const void* pVM = nullptr;   // the virtual machine that ran it
    std::wstring sAdresse;       // as given
    size_t nTailleMax = 0;       // the bound applied (0: the bound was not a number)
    int nStatut = 0;             // the HTTP status (0: no answer)
    uint32_t nErreurHTTP = 0;    // the HTTP service's user code (VMERR_HTTP_*), 0 when none
    size_t nOctets = 0;          // bytes handed back
    bool bReussi = false;        // what 61 answered
};
std::vector<CTelechargementVM> TelechargementsVM();
// Calls of 62, and downloads not yet finished by it.
int nFinsTelechargementVM();
int nTelechargementsEnCoursVM();
// Forgets the record and the settings (downloads in progress are finished).
void EffaceTelechargementsVM();

}  // namespace kvhost
