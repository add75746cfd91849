// A self-signed certificate for 127.0.0.1, made on the spot, for tests and
// demonstrations of HTTPS on loopback. Nothing else trusts it.
#pragma once

#include <string>

namespace webservice {

struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;
};

// A fresh key and a certificate for the address 127.0.0.1 valid for a day;
// throws std::runtime_error when OpenSSL fails.
TestCertificate MakeTestCertificate();

}  // namespace webservice
