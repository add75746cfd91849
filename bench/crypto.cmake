# bench_crypto: libtumbler's cipher and digests beside OpenSSL's libcrypto.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
add_executable(bench_crypto ${CMAKE_CURRENT_LIST_DIR}/crypto_bench.cpp)
target_link_libraries(bench_crypto PRIVATE tumbler OpenSSL::Crypto)
