# libtumbler: codec decoding and round trips; cipher frames and round trips.
corvina_fuzzer(crypto_codec_fuzz SOURCES ${CMAKE_SOURCE_DIR}/crypto/fuzz/CodecFuzz.cpp LIBS tumbler)
corvina_fuzzer(crypto_frame_fuzz SOURCES ${CMAKE_SOURCE_DIR}/crypto/fuzz/FrameFuzz.cpp LIBS tumbler)
