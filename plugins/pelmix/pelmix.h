/* Pelmix, the player: decodes streams and files, shows them in a window, plays their sound, records them,
 * takes pictures and captures the microphone.
 *
 * This is the interface that a replacement must offer; the functions are looked up by name. Results are
 * nonzero on success unless said otherwise. Any thread may call any function. Callbacks run on the player's
 * threads; stopping or closing a port waits for its callback, except when done from inside a callback. */
#ifndef PELMIX_PELMIX_H
#define PELMIX_PELMIX_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if !defined(PELMIX_BUILDING)
#define PELMIX_API
#elif defined(_WIN32)
#define PELMIX_API __declspec(dllexport)
#else
#define PELMIX_API __attribute__((visibility("default")))
#endif

enum {
  PELMIX_TALK_PORT = 499,   /* the highest port; used without PELMIX_GetPort, which never hands it out */
  PELMIX_HIDDEN_WINDOW = 1, /* like 0: decode, but show nothing */
  PELMIX_INFO_USER_DATA = 5 /* info-frame type: a user-data message of H.264 or H.265 */
};

enum PELMIX_StreamMode {
  PELMIX_MODE_LIVE = 0,    /* pictures are shown as they arrive */
  PELMIX_MODE_PLAYBACK = 1 /* pictures are shown at the stream's rate, and input is refused until needed */
};

enum PELMIX_Buffer {
  PELMIX_BUFFER_SOURCE = 1, /* frames waiting to be decoded */
  PELMIX_BUFFER_DECODED = 3 /* pictures and sound waiting to be presented */
};

typedef void (*PELMIX_PortCallback)(int32_t port, uint32_t user);
typedef void (*PELMIX_DrawCallback)(int32_t port, void* deviceContext, uint32_t user);
typedef void (*PELMIX_InfoCallback)(int32_t port, int32_t type, const uint8_t* data, int32_t length,
                                    uint32_t user);
typedef void (*PELMIX_CaptureCallback)(const uint8_t* data, uint32_t length, uint32_t user);

/** Reserves a free port and stores its number, or -1. */
PELMIX_API int32_t PELMIX_GetPort(int32_t* port);
/** Closes whatever the port holds and gives it back. */
PELMIX_API int32_t PELMIX_FreePort(int32_t port);

/** Makes the port take stream data, up to bufferSize bytes ahead of the decoder. The header is not read. */
PELMIX_API int32_t PELMIX_OpenStream(int32_t port, const uint8_t* header, uint32_t headerLength,
                                     uint32_t bufferSize);
PELMIX_API int32_t PELMIX_SetStreamOpenMode(int32_t port, uint32_t mode);
/** How many frames a stream in playback mode takes ahead of the one it shows. */
PELMIX_API int32_t PELMIX_SetDisplayBuf(int32_t port, uint32_t frames);
/** Takes all of the bytes or none. In playback mode a length of 0 says that the stream ends here: from then
 * on all input is refused until the last picture has been shown, and what follows begins at a key frame. */
PELMIX_API int32_t PELMIX_InputData(int32_t port, const uint8_t* data, uint32_t length);
PELMIX_API int32_t PELMIX_ResetBuffer(int32_t port, uint32_t buffer);
/** Forgets all input that has not been decoded, an unfinished frame included. */
PELMIX_API int32_t PELMIX_ResetSourceBuffer(int32_t port);
PELMIX_API int32_t PELMIX_CloseStream(int32_t port);

/** Fails for a file without a picture that can be decoded. */
PELMIX_API int32_t PELMIX_OpenFile(int32_t port, const char* fileName);
PELMIX_API int32_t PELMIX_CloseFile(int32_t port);

/** Plays at normal speed; ends pause, fast and slow. The window is an HWND or an X11 window id. Where there
 * is no display at all the port decodes without showing. */
PELMIX_API int32_t PELMIX_Play(int32_t port, uintptr_t window);
PELMIX_API int32_t PELMIX_Stop(int32_t port);
PELMIX_API int32_t PELMIX_Pause(int32_t port, uint32_t pause);
/** Doubles the speed, up to 16 times the normal one. */
PELMIX_API int32_t PELMIX_Fast(int32_t port);
/** Halves the speed, down to a 16th of the normal one. */
PELMIX_API int32_t PELMIX_Slow(int32_t port);
/** Draws the current picture again. */
PELMIX_API int32_t PELMIX_RefreshPlay(int32_t port);

/** The position in a file, from 0 to 1. */
PELMIX_API float PELMIX_GetPlayPos(int32_t port);
PELMIX_API int32_t PELMIX_SetPlayPos(int32_t port, float position);
/** Whole seconds from the start of the file or stream to the current picture. */
PELMIX_API uint32_t PELMIX_GetPlayedTime(int32_t port);
/** The current picture's calendar time, taken as local time, in seconds since 1970; 0 when it has none. */
PELMIX_API int64_t PELMIX_GetCurTimeStamp(int32_t port);

/** Called when a file begins to play, its index of key frames being complete. */
PELMIX_API int32_t PELMIX_SetFileRefCallBack(int32_t port, PELMIX_PortCallback callback, uint32_t user);
/** Called at the end of the file, also when the end came before the callback was set. */
PELMIX_API int32_t PELMIX_SetFileEndCallBack(int32_t port, PELMIX_PortCallback callback, uint32_t user);
/** Called for each picture drawn. */
PELMIX_API int32_t PELMIX_RigisterDrawFun(int32_t port, PELMIX_DrawCallback callback, uint32_t user);
/** Called for each user-data message of a picture, before the picture is drawn. */
PELMIX_API int32_t PELMIX_SetInfoFrameCallBack(int32_t port, PELMIX_InfoCallback callback, uint32_t user);

/** Plays the port's sound, mixed with that of other ports. */
PELMIX_API int32_t PELMIX_PlaySoundShare(int32_t port);
PELMIX_API int32_t PELMIX_StopSoundShare(int32_t port);

/** Writes a stream to a file from its latest key frame on. There is one format, whatever the type. */
PELMIX_API int32_t PELMIX_StartDataRecord(int32_t port, const char* fileName, int32_t type);
/** Ends the recording, if there is one; fails when not all of it could be written. */
PELMIX_API int32_t PELMIX_StopDataRecord(int32_t port);
/** Writes the current picture as a JPEG file. The type is 0. */
PELMIX_API int32_t PELMIX_CatchPic(int32_t port, const char* fileName, int32_t type);

/** Region 0 is the whole picture and the only region. Values run from 0 to 100; 50 changes nothing. */
PELMIX_API int32_t PELMIX_SetColor(int32_t port, uint32_t region, int32_t brightness, int32_t contrast,
                                   int32_t saturation, int32_t hue);
PELMIX_API int32_t PELMIX_GetColor(int32_t port, uint32_t region, int32_t* brightness, int32_t* contrast,
                                   int32_t* saturation, int32_t* hue);

/** Delivers the microphone's signed 16-bit samples, blockLength bytes at a time. One capture at a time. */
PELMIX_API int32_t PELMIX_StartAudioCapture(PELMIX_CaptureCallback callback, int32_t bitsPerSample,
                                            int32_t samplesPerSecond, int32_t blockLength, uint32_t user);
/** Waits for the capture callback, and so fails inside it. */
PELMIX_API int32_t PELMIX_StopAudioCapture(void);

#ifdef __cplusplus
}
#endif

#endif
