// Any text as a reply of the room service. The first byte chooses the reply
// type (or, past the last type, takes the rest as a whole envelope); the
// rest is the "data" text. The dispatcher works on a room with a few users
// and the signed-in user in it; every posted result is kept and freed.
#include "channels/Envelope.h"
#include "channels/tests/RoomDispatchWorld.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void SeedRoom(RoomDispatchWorld& world) {
    for (const int id : {RoomDispatchWorld::kSelfId, 2002, 3003}) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(id);
        world.room->addUser(id, user);
    }
    auto queued = std::make_shared<CUserObj>();
    queued->setUserId(2002);
    world.room->addMicQueue(2002, queued);
    world.room->addManager(3003);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> types = CRoomDispatch::knownTypes();
    if (size == 0) return 0;
    RoomDispatchWorld world;
    SeedRoom(world);
    const std::size_t choice = data[0] % (types.size() + 1);
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (choice < types.size()) {
        world.feed(types[choice], text);
    } else {
        const _tagMsgEnvelope envelope = ParseEnvelope(std::move(text));
        world.feed(envelope.type, envelope.data);
    }
    return 0;
}

// The address sanitizer keeps every distinct allocation and free stack for
// the whole run. The JSON reader recurses once per nesting level, so nested
// input in ever new shapes makes ever new stacks and the run grows without
// bound; stacks of two frames keep that record small.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }
