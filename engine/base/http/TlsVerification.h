#pragma once

#include <string>

namespace Engine {

// Binds OpenSSL's server-certificate verification of one connection to CertificateValidation: the
// chain is verified as usual, every problem found is collected and mapped to policy errors and chain
// status entries, and the installed rule decides. ctx is the connection's SSL_CTX; host must outlive
// the handshake. False when OpenSSL's functions cannot be found; the connection must not go ahead then.
bool InstallTlsVerification(void* sslContext, const std::string* host);

}  // namespace Engine
