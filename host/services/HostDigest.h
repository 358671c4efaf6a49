// The message-digest service of the stand-in virtual machine: MD5 and SHA-1
// over OpenSSL's libcrypto, answered by the library shop as "MessageDigest"
// (versioned queries 107 and 108 of component 10). Each query gets an object
// of its own, handed with one reference that the caller gives back.
#pragma once

class IMessageDigest;

namespace kvhost {

constexpr int PROXY_DIGEST_MD5 = 107;
constexpr int PROXY_DIGEST_SHA1 = 108;

// A new digest object for the proxy (null for another number).
IMessageDigest* piCreeDigest(int nProxy);

}  // namespace kvhost
