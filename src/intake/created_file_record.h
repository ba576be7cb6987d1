#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

#include "intake/created_work_files.h"

namespace vqr {

// Why the record cannot hold a work file: its name does not fit, or every place is taken.
enum class Unrecordable { NameTooLong, NoRoom };

// The record of the work files this process created, written once over one platform's file
// primitives. `System` provides:
//   Char, Handle, Access         the name's characters, an open file, how a file is opened
//   none()                       the handle of no file
//   openExisting(name, access)   opens the file that has the name, never creating one
//   createExclusive(name, access)  creates the file, failing when the name exists
//   lastWasMissing(), lastWasTaken()  whether the last call failed for a missing name, a taken one
//   refuse(Unrecordable)         sets the last error of an open the record cannot hold
//   opensExistingFirst(access)   whether a file opened so is as a rule there already
//   keepsCreatedHandle           whether the record keeps the very handle that created a file,
//                                lending it to the caller (see lend and giveBack), rather than
//   hold(handle)                 a second handle of it, which no child inherits
//   release(handle)              closes a handle the record kept
//   removeIfSame(name, held)     deletes the file named `name` when it is the file `held` is of
//   EndingHeld                   holds off whatever ends the program while it lives
//   endingRunsAlongside          whether the ending actions run beside the program's own thread
//                                (then even forgetting a file holds the ending off)
template <typename System>
class CreatedFileRecord {
  public:
    using Char = typename System::Char;
    using Handle = typename System::Handle;
    using Access = typename System::Access;
    using Name = std::basic_string<Char>;

    // Opens the work file `name` with `access`, creating it when it is missing; the handle, or
    // none() with the system's error. A file this open created is recorded, nothing that ends the
    // program coming between the creation and the record; where the record keeps the creating
    // handle, the handle returned is lent (give it back, never close it). A name that does not fit
    // the record is refused, and a file that finds the record full is not created, since no ending
    // could remove them.
    Handle open(const Name& name, Access access) {
        if (name.size() >= createdFileNameRoom) {
            System::refuse(Unrecordable::NameTooLong);
            return System::none();
        }
        if (System::opensExistingFirst(access)) {
            const Handle existing = System::openExisting(name.c_str(), access);
            if (existing != System::none() || !System::lastWasMissing()) {
                return existing;
            }
        }
        for (int attempt = 0; attempt < creationAttempts; ++attempt) {
            {
                const typename System::EndingHeld held;
                CreatedFile* slot = slotFor(name);
                if (slot == nullptr) {
                    return openWithoutRoom(name, access);
                }
                const Handle made = System::createExclusive(name.c_str(), access);
                if (made != System::none()) {
                    record(*slot, name, made);
                    return made;
                }
            }
            if (!System::lastWasTaken()) {
                return System::none();
            }
            const Handle existing = System::openExisting(name.c_str(), access);
            if (existing != System::none() || !System::lastWasMissing()) {
                return existing;
            }
        }
        return System::none();
    }

    // The kept handle of the recorded file `name`, lent to the caller, or none() when there is
    // no such file.
    Handle lend(const Name& name) {
        for (CreatedFile& file : created_) {
            if (isNamed(file, name)) {
                ++file.lent;
                return file.held;
            }
        }
        return System::none();
    }

    // Whether `handle` is one the record keeps, lent or not.
    bool keeps(Handle handle) const {
        for (const CreatedFile& file : created_) {
            if (file.live.load() && file.held == handle) {
                return true;
            }
        }
        return false;
    }

    // The borrower of a lent handle is done with it. A handle whose file was forgotten meanwhile
    // is no longer the record's, and is closed.
    void giveBack(Handle handle) {
        for (CreatedFile& file : created_) {
            if (file.live.load() && file.held == handle && file.lent > 0) {
                --file.lent;
                return;
            }
        }
        System::release(handle);
    }

    // `name` has been deleted: it is no longer the program's to remove.
    void forget(const Name& name) {
        std::optional<typename System::EndingHeld> held;
        if constexpr (System::endingRunsAlongside) {
            held.emplace();
        }
        for (CreatedFile& file : created_) {
            if (isNamed(file, name)) {
                forget(file);
            }
        }
    }

    // Deletes every recorded file that is still the file this process created; safe as an
    // ending action.
    void removeAll() {
        for (CreatedFile& file : created_) {
            if (file.live.load()) {
                System::removeIfSame(file.name.data(), file.held);
                forget(file);
            }
        }
    }

  private:
    // A handle of the file is held: while it is, the file system cannot give the file's number
    // to another file, so a file of that name with the same number is still the one made.
    struct CreatedFile {
        std::array<Char, createdFileNameRoom> name{};  // ends with a zero character
        Handle held = System::none();
        int lent = 0;  // borrowers of the held handle
        std::atomic<bool> live = false;
    };
    static_assert(std::atomic<bool>::is_always_lock_free, "read by an ending action");

    // How often a work file that vanishes between finding it there and opening it is created anew.
    static constexpr int creationAttempts = 3;

    // The file `name` as it is there; none, refused for want of room, when it is missing.
    static Handle openWithoutRoom(const Name& name, Access access) {
        const Handle existing = System::openExisting(name.c_str(), access);
        if (existing == System::none() && System::lastWasMissing()) {
            System::refuse(Unrecordable::NoRoom);
        }
        return existing;
    }

    static bool isNamed(const CreatedFile& file, const Name& name) {
        return file.live.load() && name == file.name.data();
    }

    // The record of `name`, or room for it; null when there is none.
    CreatedFile* slotFor(const Name& name) {
        CreatedFile* unused = nullptr;
        for (CreatedFile& file : created_) {
            if (isNamed(file, name)) {
                return &file;
            }
            if (!file.live.load() && unused == nullptr) {
                unused = &file;
            }
        }
        return unused;
    }

    // A handle still lent is closed by its borrower, when it gives it back.
    static void forget(CreatedFile& file) {
        file.live.store(false);
        if (file.lent == 0) {
            System::release(file.held);
        }
        file.held = System::none();
        file.lent = 0;
    }

    // A file whose second handle cannot be had is not recorded: it then stays behind on an
    // ending, as every work file did before the record.
    static void record(CreatedFile& slot, const Name& name, Handle made) {
        if (slot.live.load()) {
            forget(slot);
        }
        if constexpr (System::keepsCreatedHandle) {
            slot.held = made;
            slot.lent = 1;
        } else {
            slot.held = System::hold(made);
            if (slot.held == System::none()) {
                return;
            }
        }
        name.copy(slot.name.data(), name.size());
        slot.name[name.size()] = Char{};
        slot.live.store(true);
    }

    std::array<CreatedFile, createdFileRoom> created_{};
};

}  // namespace vqr
