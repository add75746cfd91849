// One video pane of the room: a mic pane or a grid pane showing one user.
#pragma once

#include <memory>

class CUserObj;

class CWndVideo {
public:
    virtual ~CWndVideo() = default;

    // The user the pane shows; 0 when it is free.
    virtual int getUserId() const;
    // Redraws the user's name, level and head picture.
    virtual void setUser(std::shared_ptr<CUserObj> user);
    // Closes the pane; a remote user's stream stops and the pane is freed.
    virtual void closeVideo();
};
